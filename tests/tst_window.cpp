// The window as the player finds it at start-up and at start play.

#include "game.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

// Each item of the menu bar by its path, with " [x]" where it shows a mark.
QStringList menuTree(const Game &game)
{
    QStringList tree;
    for (const MenuEntry &entry : menuEntries(game.form))
        tree << entry.path + (entry.action->isChecked() ? u" [x]"_s : QString());
    return tree;
}

qsizetype whitePixelsIn(const QImage &shown, const runtime::Box &box)
{
    return countPixels(shown, pixelsOf(shown, box), brighterThan(200));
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

        // Counters, their labels, the ball, the play state and the options.
        QCOMPARE(game.state(), GameState());

        QCOMPARE(form.windowTitle(), u"Skyvolo!"_s);
        QCOMPARE(form.lblGo.caption(), u"GO!   <---"_s);
        QCOMPARE(form.lblScore.caption(), u"Score:"_s);
        QCOMPARE(form.lblLives.caption(), u"Lives:"_s);
        QCOMPARE(form.lvlPause.caption(), u"Pause (P)"_s);

        for (const runtime::Image *image : { &form.imgBlack, &form.imgSun, &form.imgFlare, &form.imgPurp })
            QVERIFY(!image->visible());
        // No play shows these 1 ms: any interval up to 15 ms is one tick of
        // the 1/64 s clock. The 15 ms of tmrVelocity stands at that edge,
        // and a fall shows a step past it.
        QCOMPARE(form.tmrMove.interval(), 1);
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
        QCOMPARE(menuTree(game), expected);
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
        const QImage screen = game.shown();
        QCOMPARE(screen.size(), QSize(736, 590));

        // The ball: white in its middle; its box's corners, outside the
        // circle, show the picture behind it.
        QCOMPARE(pixelAt(screen, { 5040 + 487, 2400 + 427 }), qRgb(255, 255, 255));
        const QImage purple = pictureOf(Background::PurpleGraphic);
        QCOMPARE(pixelAt(screen, { 5040 + 20, 2400 + 20 }), pixelAt(purple, { 5040 + 20, 2400 + 20 }));

        // The Purple Graphic behind everything, pixel for pixel.
        for (const QPoint p : { QPoint(400, 300), QPoint(700, 100), QPoint(20, 580), QPoint(735, 589) })
            QCOMPARE(screen.pixel(p), purple.pixel(p));

        // The floor line and the right wall are white; the left wall has
        // the window-background colour of the scheme.
        QCOMPARE(pixelAt(screen, { 5000, 8280 }), qRgb(255, 255, 255));
        QCOMPARE(pixelAt(screen, { 9960, 6000 }), qRgb(255, 255, 255));
        QCOMPARE(QColor(pixelAt(screen, { 1080, 6000 })), game.form.palette().color(QPalette::Base));
        // The walls stop at y 3000.
        QCOMPARE(pixelAt(screen, { 9960, 2940 }), pixelAt(purple, { 9960, 2940 }));

        // The six labels show white text in their boxes; the four images do not show.
        for (const runtime::Label *label : { &game.form.lblGo, &game.form.lvlPause, &game.form.lblLives1,
                                             &game.form.lblScore1, &game.form.lblLives, &game.form.lblScore })
            QVERIFY2(whitePixelsIn(screen, label->box()) > 20, qPrintable(label->caption()));
        QCOMPARE(pixelAt(screen, { 360 + 100, 6120 + 100 }), pixelAt(purple, { 360 + 100, 6120 + 100 }));
    }

    void clickOnGoStartsPlay()
    {
        Game game;
        game.clickGo();

        // Start play touches no counter and does not move the ball.
        GameState playing;
        playing.play = PlayState::Playing;
        QCOMPARE(game.state(), playing);
        // The label is gone from the window.
        QCOMPARE(whitePixelsIn(game.shown(), game.form.lblGo.box()), 0);
        QCOMPARE(game.stalePixels(), QRect());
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

    void leftWallHasTheBackgroundOfTheWindowsContent_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("wall");

        QTest::addRow("default scheme: white") << false << QColor(Qt::white);
        // A dark scheme whose content and face colours differ from each
        // other and from the white lines.
        QTest::addRow("dark scheme") << true << QColor(30, 32, 36);
    }

    void leftWallHasTheBackgroundOfTheWindowsContent()
    {
        QFETCH(bool, dark);
        QFETCH(QColor, wall);

        const QPalette before = QApplication::palette();
        const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
        if (dark) {
            QPalette scheme = before;
            scheme.setColor(QPalette::Window, QColor(53, 53, 53));
            scheme.setColor(QPalette::Base, wall);
            QApplication::setPalette(scheme);
        }
        Game game;
        QCOMPARE(game.form.palette().color(QPalette::Base), wall);

        // Every pixel of the left wall, from its top down to the floor line.
        constexpr double WallTop = 3000;
        const QImage shown = game.shown();
        const QRect leftWall = pixelsOf(shown, QRectF(LeftWall, WallTop, 1, FloorLine - WallTop));
        QCOMPARE(leftWall.size(), QSize(1, 352));
        QCOMPARE(countPixels(shown, leftWall, otherThan(wall.rgb())), 0);
        // The right wall is white in any scheme.
        const QRect rightWall = pixelsOf(shown, QRectF(RightWall, WallTop, 1, FloorLine - WallTop));
        QCOMPARE(countPixels(shown, rightWall, otherThan(qRgb(255, 255, 255))), 0);
    }
};

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
