#pragma once

#include "form1.h"

#include "runtime/messagebox.h"
#include "runtime/twips.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <functional>
#include <vector>

// What a game holds: the ball's box, the counters and their labels, and
// whether it plays.
struct Play
{
    runtime::Box ball;
    int velocityX = 0;
    int velocityY = 0;
    int score = 0;
    int lives = 0;
    QString scoreCaption;
    QString livesCaption;
    bool playing = false;

    bool operator==(const Play &) const = default;
};

inline char *toString(const Play &play)
{
    return QTest::toString(QStringLiteral("ball (%1, %2, %3, %4), speeds (%5, %6), score %7 \"%8\", lives %9 \"%10\", %11")
                               .arg(play.ball.left)
                               .arg(play.ball.top)
                               .arg(play.ball.width)
                               .arg(play.ball.height)
                               .arg(play.velocityX)
                               .arg(play.velocityY)
                               .arg(play.score)
                               .arg(play.scoreCaption)
                               .arg(play.lives)
                               .arg(play.livesCaption)
                               .arg(play.playing ? QStringLiteral("playing") : QStringLiteral("not playing")));
}

// A game on the offscreen platform as the player finds it after start-up,
// with its clock driven by hand and every message box answered at once.
class Game
{
public:
    Game()
        : m_realBoxes(runtime::setMessageBoxPresenter(
              [this](const runtime::MessageBoxRequest &box, QWidget *) {
                  boxes.push_back(box);
                  if (whileBoxIsOpen)
                      whileBoxIsOpen(box);
              }))
    {
        form.clock().setManual(true);
        form.load();
        form.show();
    }

    ~Game() { runtime::setMessageBoxPresenter(std::move(m_realBoxes)); }

    Game(const Game &) = delete;
    Game &operator=(const Game &) = delete;

    // Clock ticks of 1/64 s.
    void tick(int ticks = 1) { form.clock().advance(ticks); }

    Play play() const
    {
        return { form.shpBall.box(), form.VelocityX, form.VelocityY, form.Score, form.Lives,
                 form.lblScore1.caption(), form.lblLives1.caption(), playing() };
    }

    bool playing() const
    {
        return form.tmrGravity.enabled() && form.tmrVelocity.enabled() && form.tmrMove.enabled()
            && !form.lblGo.visible();
    }
    bool waiting() const
    {
        return !form.tmrGravity.enabled() && !form.tmrVelocity.enabled() && !form.tmrMove.enabled()
            && form.lblGo.visible();
    }

    // A press of a mouse button at a point given in twips of the client area.
    void press(double x, double y, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        send(QEvent::MouseButtonPress, x, y, button, button, modifiers);
        send(QEvent::MouseButtonRelease, x, y, button, Qt::NoButton, modifiers);
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(form.clientArea(), key, modifiers);
    }

    // A click on the GO! label, where the player sees it.
    void clickGo() { press(form.lblGo.box().left + 300, form.lblGo.box().top + 200); }

    // What the player sees of the client area.
    QImage screen() const { return form.clientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    Form1 form;
    std::vector<runtime::MessageBoxRequest> boxes;
    std::function<void(const runtime::MessageBoxRequest &)> whileBoxIsOpen;

private:
    void send(QEvent::Type type, double x, double y, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers)
    {
        QWidget *area = form.clientArea();
        const QPointF local(runtime::toPixels(x), runtime::toPixels(y));
        QMouseEvent event(type, local, area->mapToGlobal(local), button, buttons, modifiers);
        QApplication::sendEvent(area, &event);
    }

    runtime::MessageBoxPresenter m_realBoxes;
};
