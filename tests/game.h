#pragma once

// The game as the tests meet it: a fixture that plays it by hand, and one
// snapshot of all that it holds.

#include "events.h"
#include "screen.h"

#include "form1.h"

#include "runtime/messagebox.h"
#include "runtime/twips.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <functional>
#include <vector>

// The ball's box at start-up and in every new game, in twips.
constexpr float StartLeft = 5040;
constexpr float StartTop = 2400;
constexpr float BallWidth = 975;
constexpr float BallHeight = 855;

// The play field, in twips.
constexpr double LeftWall = 1080;
constexpr double RightWall = 9960;
constexpr double FloorLine = 8280;
constexpr double ClientWidth = 11040;
constexpr double ClientHeight = 8850;

// The ball's border before the first choice in the Ball menu: the design
// stores none, so the form's default stands.
constexpr runtime::Color StartBorder = runtime::systemColor(runtime::SystemColor::WindowText);

enum class Background { PurpleGraphic, SolarFlare, Sunrise, PureBlack, Other };

// What the Options menu sets: the wall marks, the window's picture and the
// ball's colours. The defaults are those of start-up.
struct Options
{
    bool normal = true;
    bool springy = false;
    Background background = Background::PurpleGraphic;
    runtime::Color fill = runtime::White;
    runtime::Color border = StartBorder;

    bool operator==(const Options &) const = default;
};

// Waiting: GO! shown and the three timers off; playing: the other way round;
// neither: GO! and the timers disagree.
enum class PlayState { Waiting, Playing, Neither };

// All that a game holds and shows: the ball's box, the counters and their
// labels, the play state and the options. The defaults are the game right
// after start-up.
struct GameState
{
    runtime::Box ball { StartLeft, StartTop, BallWidth, BallHeight };
    int velocityX = 1;
    int velocityY = 1;
    int score = 0;
    int lives = 10;
    QString scoreCaption = QStringLiteral("0");
    QString livesCaption = QStringLiteral("10");
    PlayState play = PlayState::Waiting;
    Options options;

    bool operator==(const GameState &) const = default;
};

// A game as New Game sets it up: as at start-up, but at rest.
inline GameState newGameState(const Options &options = {})
{
    GameState state;
    state.velocityX = 0;
    state.velocityY = 0;
    state.options = options;
    return state;
}

// A background picture as the program carries it.
inline QImage pictureOf(Background background)
{
    static const char *const files[] = { ":/assets/purple.jpg", ":/assets/flare.jpg", ":/assets/sunrise.jpg",
                                         ":/assets/black.jpg" };
    return QImage(QString::fromLatin1(files[int(background)])).convertToFormat(QImage::Format_RGB32);
}

inline Background backgroundOf(const Form1 &form)
{
    const runtime::Picture picture = form.picture();
    return picture == form.imgPurp.picture() ? Background::PurpleGraphic
        : picture == form.imgFlare.picture() ? Background::SolarFlare
        : picture == form.imgSun.picture()   ? Background::Sunrise
        : picture == form.imgBlack.picture() ? Background::PureBlack
                                             : Background::Other;
}

inline PlayState playStateOf(const Form1 &form)
{
    const bool go = form.lblGo.visible();
    const bool gravity = form.tmrGravity.enabled();
    if (gravity == form.tmrVelocity.enabled() && gravity == form.tmrMove.enabled() && gravity != go)
        return go ? PlayState::Waiting : PlayState::Playing;
    return PlayState::Neither;
}

inline Options optionsOf(const Form1 &form)
{
    return { form.mnuOptionsWallsNormal.checked(), form.mnuOptionsWallsSpring.checked(), backgroundOf(form),
             form.shpBall.fillColor(), form.shpBall.borderColor() };
}

inline GameState stateOf(const Form1 &form)
{
    return { form.shpBall.box(),       form.VelocityX,          form.VelocityY,    form.Score,     form.Lives,
             form.lblScore1.caption(), form.lblLives1.caption(), playStateOf(form), optionsOf(form) };
}

inline QString describe(const Options &options)
{
    static const char *const backgrounds[] = { "Purple Graphic", "Solar Flare", "Sunrise", "Pure Black", "other" };
    const QString walls = options.normal == options.springy
        ? QStringLiteral("walls Normal %1 Springy %2").arg(options.normal).arg(options.springy)
        : options.normal ? QStringLiteral("normal walls")
                         : QStringLiteral("springy walls");
    return QStringLiteral("%1, %2, fill %3, border %4")
        .arg(walls, QLatin1StringView(backgrounds[int(options.background)]))
        .arg(options.fill, 6, 16, QChar(u'0'))
        .arg(options.border, 6, 16, QChar(u'0'));
}

inline QString describe(const GameState &state)
{
    static const char *const plays[] = { "waiting", "playing", "GO! and the timers disagree" };
    return QStringLiteral("ball (%1, %2, %3, %4), VelocityX %5, VelocityY %6, Score %7 \"%8\", Lives %9 \"%10\", "
                          "%11; %12")
        .arg(state.ball.left)
        .arg(state.ball.top)
        .arg(state.ball.width)
        .arg(state.ball.height)
        .arg(state.velocityX)
        .arg(state.velocityY)
        .arg(state.score)
        .arg(state.scoreCaption)
        .arg(state.lives)
        .arg(state.livesCaption)
        .arg(QLatin1StringView(plays[int(state.play)]), describe(state.options));
}

inline char *toString(const Options &options)
{
    return QTest::toString(describe(options));
}

inline char *toString(const GameState &state)
{
    return QTest::toString(describe(state));
}

// An item of the menu bar by its path of captions, "&Options > &Walls > &Normal".
struct MenuEntry
{
    QString path;
    QAction *action;
};

inline void addMenuEntries(QList<MenuEntry> &entries, const QList<QAction *> &actions, const QString &path)
{
    for (QAction *action : actions) {
        entries.push_back({ path + action->text(), action });
        if (action->menu())
            addMenuEntries(entries, action->menu()->actions(), entries.back().path + QStringLiteral(" > "));
    }
}

// Every item of the menu bar as the player finds it, each menu before its items.
inline QList<MenuEntry> menuEntries(const QMainWindow &window)
{
    QList<MenuEntry> entries;
    addMenuEntries(entries, window.menuBar()->actions(), {});
    return entries;
}

// A game on the offscreen platform as the player finds it after start-up,
// its first frame shown, with its clock driven by hand and every message box
// answered at once.
// Its steps assert nothing: a step that can miss returns whether it got
// there, the test asserts on that and so stops at its first failure.
class Game
{
public:
    // Moments of a game, for the cases that start from one.
    enum class Moment {
        StartUp,
        Playing, // play under way, with points scored, a life lost and the ball away from its start
        Paused, // the same, then P
        NewGame, // the same, then New Game
    };

    Game()
    {
        form.clock().setManual(true);
        form.load();
        form.show();
        QCoreApplication::processEvents();
    }

    Game(const Game &) = delete;
    Game &operator=(const Game &) = delete;

    // Clock ticks of 1/64 s.
    void tick(int ticks = 1) { form.clock().advance(ticks); }

    GameState state() const { return stateOf(form); }
    bool playing() const { return playStateOf(form) == PlayState::Playing; }
    bool waiting() const { return playStateOf(form) == PlayState::Waiting; }

    // A press of a mouse button at a point given in twips of the client area.
    void press(double x, double y, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        click(form.clientArea(), QPointF(runtime::toPixels(x), runtime::toPixels(y)), button, modifiers);
    }

    // A press in the middle band of the ball: two points while playing.
    void pressMiddle() { press(form.shpBall.left() + 487, form.shpBall.top() + 427); }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(form.clientArea(), key, modifiers);
    }

    // A key as the keyboard gives it, with the text that it types.
    void type(Qt::Key key, const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        typeKey(form.clientArea(), key, text, modifiers);
    }

    // A click on the GO! label, where the player sees it.
    void clickGo() { press(form.lblGo.box().left + 300, form.lblGo.box().top + 200); }

    // Chooses the command at a path of captions in the menu bar; false if
    // there is none.
    [[nodiscard]] bool choose(const QString &path)
    {
        for (const MenuEntry &entry : menuEntries(form)) {
            if (entry.path == path && !entry.action->menu()) {
                entry.action->trigger();
                return true;
            }
        }
        return false;
    }

    // The items of the menu bar that show a check mark.
    QStringList markedItems() const
    {
        QStringList marked;
        for (const MenuEntry &entry : menuEntries(form))
            if (entry.action->isChecked())
                marked << entry.path;
        return marked;
    }

    // Play under way with some of it behind: two points scored, a life
    // lost, the ball away from its start. False, with the game's state in
    // the log, if the game did not get there.
    [[nodiscard]] bool playAWhile()
    {
        clickGo();
        tick(8);
        pressMiddle();
        form.VelocityY = 0;
        form.shpBall.setTop(7425); // just above the floor: the next tick touches it
        tick(1);
        const GameState reached = state();
        if (reached.scoreCaption == QStringLiteral("2") && reached.livesCaption == QStringLiteral("9")
            && reached.play == PlayState::Playing)
            return true;
        qWarning("play did not get under way as planned: %s", qPrintable(describe(reached)));
        return false;
    }

    [[nodiscard]] bool reach(Moment moment)
    {
        if (moment == Moment::StartUp)
            return true;
        if (!playAWhile())
            return false;
        if (moment == Moment::Paused)
            key(Qt::Key_P);
        return moment != Moment::NewGame || choose(QStringLiteral("&File > &New Game"));
    }

    // The tick that takes the last life, from a ball just above the floor.
    void loseTheLastLife()
    {
        form.Lives = 1;
        form.VelocityY = 0;
        form.shpBall.setTop(7425);
        tick(1);
    }

    // What the window shows of the client area.
    QImage shown() const { return shownOnScreen(form.clientArea()); }
    // The pixels of the client area that show what the game no longer holds.
    QRect stalePixels() { return ::stalePixels(form.clientArea()); }

    Form1 form;
    std::vector<runtime::MessageBoxRequest> boxes;
    std::function<void(const runtime::MessageBoxRequest &)> whileBoxIsOpen;

private:
    PresenterInPlace m_boxes { [this](const runtime::MessageBoxRequest &box, QWidget *) {
        boxes.push_back(box);
        if (whileBoxIsOpen)
            whileBoxIsOpen(box);
    } };
};
