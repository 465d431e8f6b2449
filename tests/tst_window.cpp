// The window as the player finds it at start-up, start play and a new game.

#include "game.h"

#include <QMenuBar>

using namespace Qt::StringLiterals;

namespace {

// The pixel of the client area at a point given in twips.
QRgb pixelAt(const QImage &screen, double x, double y)
{
    return screen.pixel(int(runtime::toPixels(x)), int(runtime::toPixels(y)));
}

int whitePixelsIn(const QImage &screen, const runtime::Box &box)
{
    const QRect area = box.inPixels().toAlignedRect().intersected(screen.rect());
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(screen.pixel(x, y)) > 200;
    return count;
}

QStringList menuTree(const QList<QAction *> &actions, const QString &path = {})
{
    QStringList tree;
    for (const QAction *action : actions) {
        const QString item = path + action->text() + (action->isChecked() ? u" [x]"_s : QString());
        tree << item;
        if (action->menu())
            tree << menuTree(action->menu()->actions(), item + u" > "_s);
    }
    return tree;
}

} // namespace

class WindowTest : public QObject
{
    Q_OBJECT

private slots:
    void startsWaitingWithTheStoredDesign()
    {
        Game game;
        Form1 &form = game.form;

        QCOMPARE(int(form.VelocityY), 1);
        QCOMPARE(int(form.VelocityX), 1);
        QCOMPARE(int(form.Score), 0);
        QCOMPARE(int(form.Lives), 10);
        QVERIFY(game.waiting());

        QCOMPARE(form.windowTitle(), u"Skyvolo!"_s);
        QCOMPARE(form.lblGo.caption(), u"GO!   <---"_s);
        QCOMPARE(form.lblScore.caption(), u"Score:"_s);
        QCOMPARE(form.lblScore1.caption(), u"0"_s);
        QCOMPARE(form.lblLives.caption(), u"Lives:"_s);
        QCOMPARE(form.lblLives1.caption(), u"10"_s);
        QCOMPARE(form.lvlPause.caption(), u"Pause (P)"_s);

        QCOMPARE(form.shpBall.left(), 5040.0f);
        QCOMPARE(form.shpBall.top(), 2400.0f);
        QCOMPARE(form.shpBall.width(), 975.0f);
        QCOMPARE(form.shpBall.height(), 855.0f);
        QCOMPARE(form.shpBall.fillColor(), runtime::White);

        for (const runtime::Image *image : { &form.imgBlack, &form.imgSun, &form.imgFlare, &form.imgPurp })
            QVERIFY(!image->visible());
        QVERIFY(form.picture() == form.imgPurp.picture());
        QCOMPARE(form.tmrMove.interval(), 1);
        QCOMPARE(form.tmrVelocity.interval(), 15);
        QCOMPARE(form.tmrGravity.interval(), 1);
    }

    void hasTheStoredMenuBarWithOneMark()
    {
        Game game;
        const QStringList expected = {
            u"&File"_s,
            u"&File > &New Game"_s,
            u"&File > &Exit"_s,
            u"&Options"_s,
            u"&Options > &Walls"_s,
            u"&Options > &Walls > &Normal [x]"_s,
            u"&Options > &Walls > &Springy"_s,
            u"&Options > &Backround"_s,
            u"&Options > &Backround > &Purple Graphic"_s,
            u"&Options > &Backround > Solar &Flare"_s,
            u"&Options > &Backround > &Sunrise"_s,
            u"&Options > &Backround > Pure &Black"_s,
            u"&Options > B&all"_s,
            u"&Options > B&all > &White"_s,
            u"&Options > B&all > &Black"_s,
            u"&Help"_s,
            u"&Help > &Controls"_s,
            u"&Help > &About"_s,
        };
        QCOMPARE(menuTree(game.form.menuBar()->actions()), expected);
    }

    void hasAFixedClientAreaAndNoMaximiseOrMinimise()
    {
        Game game;
        QCOMPARE(game.form.clientArea()->size(), QSize(736, 590));
        QCOMPARE(game.form.minimumSize(), game.form.maximumSize());
        const Qt::WindowFlags flags = game.form.windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    }

    void showsTheStoredDesignInPixels()
    {
        Game game;
        const QImage screen = game.screen();
        QCOMPARE(screen.size(), QSize(736, 590));

        // The ball: white in its middle; its box's corners, outside the
        // circle, show the picture behind it.
        QCOMPARE(pixelAt(screen, 5040 + 487, 2400 + 427), qRgb(255, 255, 255));
        const QImage purple = QImage(u":/assets/purple.jpg"_s).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(pixelAt(screen, 5040 + 20, 2400 + 20), pixelAt(purple, 5040 + 20, 2400 + 20));

        // The Purple Graphic behind everything, pixel for pixel.
        for (const QPoint p : { QPoint(400, 300), QPoint(700, 100), QPoint(20, 580), QPoint(735, 589) })
            QCOMPARE(screen.pixel(p), purple.pixel(p));

        // The floor line and the right wall are white; the left wall has
        // the window-background colour of the scheme.
        QCOMPARE(pixelAt(screen, 5000, 8280), qRgb(255, 255, 255));
        QCOMPARE(pixelAt(screen, 9960, 6000), qRgb(255, 255, 255));
        QCOMPARE(QColor(pixelAt(screen, 1080, 6000)), game.form.palette().color(QPalette::Window));
        // The walls stop at y 3000.
        QCOMPARE(pixelAt(screen, 9960, 2940), pixelAt(purple, 9960, 2940));

        // The six labels show white text in their boxes; the four images do not show.
        for (const runtime::Label *label : { &game.form.lblGo, &game.form.lvlPause, &game.form.lblLives1,
                                             &game.form.lblScore1, &game.form.lblLives, &game.form.lblScore })
            QVERIFY2(whitePixelsIn(screen, label->box()) > 20, qPrintable(label->caption()));
        QCOMPARE(pixelAt(screen, 360 + 100, 6120 + 100), pixelAt(purple, 360 + 100, 6120 + 100));
    }

    void clickOnGoStartsPlay()
    {
        Game game;
        game.clickGo();
        QVERIFY(game.playing());
        // Start play touches no counter and does not move the ball.
        QCOMPARE(int(game.form.VelocityY), 1);
        QCOMPARE(int(game.form.VelocityX), 1);
        QCOMPARE(game.form.shpBall.top(), 2400.0f);
        // The label is gone from the screen.
        QCOMPARE(whitePixelsIn(game.screen(), game.form.lblGo.box()), 0);
    }

    void onlyAWholeLeftClickOnTheVisibleLabelStartsPlay()
    {
        Game game;
        game.press(240 + 300, 1800 + 200, Qt::RightButton);
        QVERIFY(game.waiting());
        game.press(5000, 6000); // the play field, not the label
        QVERIFY(game.waiting());
        game.clickGo();
        QVERIFY(game.playing());
    }

    void newGameRestoresTheStartOfAGameAndLeavesTheOptions()
    {
        Game game;
        game.form.mnuOptionsWallsSpring.action()->trigger();
        game.form.mnuOptionsBallBlack.action()->trigger();
        game.form.mnuOptionsBackroundSun.action()->trigger();
        game.clickGo();
        game.tick(30);
        game.form.Score = 12;
        QVERIFY(game.form.shpBall.top() != 2400.0f);

        game.form.mnuFileNew.action()->trigger();

        QVERIFY(game.waiting());
        QCOMPARE(game.form.shpBall.left(), 5040.0f);
        QCOMPARE(game.form.shpBall.top(), 2400.0f);
        QCOMPARE(int(game.form.VelocityY), 0);
        QCOMPARE(int(game.form.VelocityX), 0);
        QCOMPARE(int(game.form.Score), 0);
        QCOMPARE(int(game.form.Lives), 10);
        QCOMPARE(game.form.lblScore1.caption(), u"0"_s);
        QCOMPARE(game.form.lblLives1.caption(), u"10"_s);
        QVERIFY(game.form.mnuOptionsWallsSpring.checked());
        QVERIFY(game.form.picture() == game.form.imgSun.picture());
        QCOMPARE(game.form.shpBall.fillColor(), runtime::Black);

        // No tick until play starts again.
        game.tick(10);
        QCOMPARE(game.form.shpBall.top(), 2400.0f);
    }

    void scoreStopsAtTheTopOfItsRange()
    {
        Game game;
        game.clickGo();
        game.form.Score = 32766;
        // The middle band scores two points: the second stops at the end.
        game.press(5040 + 487, 2400 + 400);
        QCOMPARE(int(game.form.Score), 32767);
        QCOMPARE(game.form.lblScore1.caption(), u"32767"_s);
        game.press(5040 + 487, 2400 + 400);
        QCOMPARE(int(game.form.Score), 32767);
        QVERIFY(game.playing());
    }
};

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
