// The commands of the menu bar: New Game, Exit, Controls and About, and the
// walls, backgrounds and ball colours of the Options menu.

#include "game.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Compared character for character with the box's text, so it has to stay exactly as written here,
// including spelling and punctuation.
const QString ControlsText =
    u"Keep the ball in the air! The space bar will start the ball (or you can click GO!!). Click on the ball to "
    "send it flying, but dont let it touch the ground. Youll lose one life every time the ball touches the "
    "ground, so be careful! The game will end after all 10 lives are lost. You will get one point every time "
    "you hit the ball... Hitting it closer to the sides will send it flying further! If you're very careful, "
    "and hit the center, you will get 2 points!!"_s;

// The pixels where controls are drawn, with a margin for smoothed edges.
QRegion controlsArea(const Form1 &form)
{
    // Union of every drawn control's pixels. Each control's area grows by 2 pixels on every side
    // so that smoothed edges bleeding past a control's area are also left out of background
    // comparisons.
    QRegion area;
    // Ten controls are listed here: the labels, the three lines and the ball. A control added to
    // the form but not to this list would make its pixels count as background.
    for (const runtime::DrawnControl *control :
         std::initializer_list<const runtime::DrawnControl *> { &form.lblGo, &form.lvlPause, &form.lblLives1,
                                                                &form.lblScore1, &form.lblLives, &form.lblScore,
                                                                &form.linFloor, &form.Line2, &form.Line1,
                                                                &form.shpBall })
        area += control->area().adjusted(-2, -2, 2, 2);
    return area;
}

// The ball's pixels by their distance from the middle of its circle: the
// fill clear of the border, the border with its smoothing, and the picture
// around the circle.
struct BallPixels
{
    QList<QRgb> inside;
    QList<QRgb> rim;
    QList<QRgb> outside;
};

// Sorts each pixel in the ball's box by the distance from its centre to the box's centre. For a
// box of 60 by 50 pixels, the radius is 24.5. Pixels nearer than 23 go inside, pixels farther than
// 26 go outside, and the 3-pixel band between them is rim.
BallPixels ballPixels(const QImage &shown, const Form1 &form)
{
    const QRectF box = form.shpBall.box().inPixels();
    const double radius = std::min(box.width(), box.height()) / 2 - 0.5;
    // The aligned rect covers the box's fractional edges, and the extra pixel on each side catches
    // smoothing that spills just past the box.
    const QRect area = box.toAlignedRect().adjusted(-1, -1, 1, 1);
    BallPixels pixels;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // The `+ 0.5` measures from the pixel's centre rather than its top-left corner.
            const double distance = std::hypot(x + 0.5 - box.center().x(), y + 0.5 - box.center().y());
            QList<QRgb> &part = distance < radius - 1.5 ? pixels.inside
                : distance > radius + 1.5               ? pixels.outside
                                                        : pixels.rim;
            // Pixels are appended row by row, left to right. Two calls on boxes of the same
            // geometry therefore give lists that QCOMPARE can match element by element.
            part << shown.pixel(x, y);
        }
    }
    return pixels;
}

} // namespace

// Each slot with a `_data` twin runs once per row that the twin adds, reading that row's columns
// through QFETCH.
class MenusTest : public QObject
{
    Q_OBJECT

private slots:
    void newGameSetsUpAFreshGame_data()
    {
        QTest::addColumn<Game::Moment>("moment");
        QTest::newRow("before the first start") << Game::Moment::StartUp;
        QTest::newRow("while playing") << Game::Moment::Playing;
        QTest::newRow("after a pause") << Game::Moment::Paused;
    }

    // Reaches the given moment, chooses New Game, then checks the state, the message boxes and the
    // picture against a game that was never touched.
    void newGameSetsUpAFreshGame()
    {
        QFETCH(Game::Moment, moment);

        Game game;
        // Captured before `reach` so that it holds the untouched start-up picture.
        const QImage startUp = game.shown();
        QVERIFY(game.reach(moment));
        game.shown(); // shown, so that New Game has something to replace

        QVERIFY(game.choose(u"&File > &New Game"_s));

        QCOMPARE(game.state(), newGameState());
        // New Game opens no message box.
        QVERIFY(game.boxes.empty());
        // The window looks as it did at start-up, whatever went before.
        QCOMPARE(game.shown(), startUp);

        // No tick comes until play starts again.
        game.tick(10);
        // The state stays equal to `newGameState()` after 10 ticks, so the new game's timers are
        // off until play starts again.
        QCOMPARE(game.state(), newGameState());
    }

    void helpBoxesShowTheirTextAndTouchNothing_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");

        // Two Help items in two states give four rows.
        for (const bool playing : { false, true }) {
            const char *state = playing ? "playing" : "waiting";
            QTest::addRow("Controls, %s", state) << u"&Help > &Controls"_s << playing << ControlsText << u"Controls"_s;
            QTest::addRow("About, %s", state)
                << u"&Help > &About"_s << playing << u"Programmed by Velandor."_s << u"Skyvolo!"_s;
        }
    }

    void helpBoxesShowTheirTextAndTouchNothing()
    {
        QFETCH(QString, item);
        QFETCH(bool, playing);
        QFETCH(QString, text);
        QFETCH(QString, title);

        Game game;
        if (playing)
            QVERIFY(game.playAWhile());
        const GameState before = game.state();
        GameState whileOpen;
        // The callback runs while the box is open, so `whileOpen` records the state at that moment
        // rather than after the box closes.
        game.whileBoxIsOpen = [&](const runtime::MessageBoxRequest &) { whileOpen = game.state(); };

        // On failure the item's menu path is printed.
        QVERIFY2(game.choose(item), qPrintable(item));

        // Exactly one box, with the expected text and title and only an OK button.
        QCOMPARE(game.boxes.size(), 1u);
        QCOMPARE(game.boxes[0].text, text);
        QCOMPARE(game.boxes[0].title, title);
        QCOMPARE(game.boxes[0].style, runtime::MsgBoxStyle::OkOnly);
        QCOMPARE(whileOpen, before);
        QCOMPARE(game.state(), before);
    }

    void nothingReachesTheGameWhileABoxIsOpen_data()
    {
        QTest::addColumn<Game::Moment>("moment");
        QTest::addColumn<QString>("item"); // none: the last life lost
        QTest::newRow("Controls, playing") << Game::Moment::Playing << u"&Help > &Controls"_s;
        QTest::newRow("About, waiting") << Game::Moment::StartUp << u"&Help > &About"_s;
        // An empty item picks the other route: losing the last life opens the game-over box
        // instead of a menu choice.
        QTest::newRow("the last life lost") << Game::Moment::Playing << QString();
    }

    // The box is modal: no tick, key or press reaches the game behind it.
    void nothingReachesTheGameWhileABoxIsOpen()
    {
        QFETCH(Game::Moment, moment);
        QFETCH(QString, item);

        Game game;
        QVERIFY(game.reach(moment));
        GameState whenOpened;
        GameState beforeClosing;
        // While the box is open, ticks, every game key, a press on the middle of the field and GO
        // are all tried. None of them may change the state captured when the box opened.
        game.whileBoxIsOpen = [&](const runtime::MessageBoxRequest &) {
            whenOpened = game.state();
            game.tick(5);
            for (const Qt::Key key : { Qt::Key_W, Qt::Key_S, Qt::Key_A, Qt::Key_D, Qt::Key_P, Qt::Key_Space })
                game.key(key);
            game.pressMiddle();
            game.clickGo();
            beforeClosing = game.state();
        };

        if (item.isEmpty())
            game.loseTheLastLife();
        else
            QVERIFY2(game.choose(item), qPrintable(item));

        // The inputs inside the callback must not have opened a second box.
        QCOMPARE(game.boxes.size(), 1u);
        QCOMPARE(beforeClosing, whenOpened);
    }

    void exitEndsTheProgramAtOnce_data()
    {
        QTest::addColumn<Game::Moment>("moment");
        QTest::newRow("waiting") << Game::Moment::StartUp;
        QTest::newRow("playing") << Game::Moment::Playing;
    }

    void exitEndsTheProgramAtOnce()
    {
        QFETCH(Game::Moment, moment);

        Game game;
        QVERIFY(game.reach(moment));
        const GameState before = game.state();

        QVERIFY(game.choose(u"&File > &Exit"_s));

        // Exit ends the program and hides the window without asking anything. The state at the
        // moment of Exit is unchanged.
        QVERIFY(game.form.hasEnded());
        QVERIFY(!game.form.isVisible());
        QVERIFY(game.boxes.empty());
        QCOMPARE(game.state(), before);

        // No handler runs after it: no tick, no key, no click.
        game.tick(10);
        // These inputs arrive after the end; comparing the state afterwards shows that no handler
        // acted on them.
        game.key(Qt::Key_Space);
        game.key(Qt::Key_P);
        game.key(Qt::Key_W);
        game.pressMiddle();
        game.clickGo();
        QCOMPARE(game.state(), before);
    }

    void optionsSetTheirChoiceAndNothingElse_data()
    {
        QTest::addColumn<bool>("playing");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("item");
        QTest::addColumn<Options>("expected");

        using runtime::Black;
        using runtime::White;
        const QString normal = u"&Options > &Walls > &Normal"_s;
        const QString springy = u"&Options > &Walls > &Springy"_s;
        const QString flare = u"&Options > &Backround > Solar &Flare"_s;
        const QString black = u"&Options > B&all > &Black"_s;
        // One choice: an optional item chosen first, the item under test, and the options expected
        // afterwards.
        struct Row
        {
            const char *name;
            QString before;
            QString item;
            Options expected;
        };
        // Fields left out of an initializer keep their default values. So `{}` expects the
        // default-constructed Options, and "Springy" also expects the default background and ball
        // colours.
        const Row rows[] = {
            { "Normal after Springy", springy, normal, {} },
            { "Normal while checked", {}, normal, {} },
            { "Springy", {}, springy, { .normal = false, .springy = true } },
            { "Springy while checked", springy, springy, { .normal = false, .springy = true } },
            { "Purple Graphic", {}, u"&Options > &Backround > &Purple Graphic"_s, {} },
            { "Purple Graphic after Solar Flare", flare, u"&Options > &Backround > &Purple Graphic"_s, {} },
            { "Solar Flare", {}, flare, { .background = Background::SolarFlare } },
            { "Sunrise", {}, u"&Options > &Backround > &Sunrise"_s, { .background = Background::Sunrise } },
            { "Pure Black", {}, u"&Options > &Backround > Pure &Black"_s, { .background = Background::PureBlack } },
            { "White", {}, u"&Options > B&all > &White"_s, { .fill = White, .border = Black } },
            { "White after Black", black, u"&Options > B&all > &White"_s, { .fill = White, .border = Black } },
            { "Black", {}, black, { .fill = Black, .border = White } },
            { "Black after Black", black, black, { .fill = Black, .border = White } },
        };
        // Thirteen rows, each run waiting and playing, give 26 rows.
        for (const bool playing : { false, true }) {
            for (const Row &row : rows)
                QTest::addRow("%s, %s", row.name, playing ? "playing" : "waiting")
                    << playing << row.before << row.item << row.expected;
        }
    }

    void optionsSetTheirChoiceAndNothingElse()
    {
        QFETCH(bool, playing);
        QFETCH(QString, before);
        QFETCH(QString, item);
        QFETCH(Options, expected);

        Game game;
        // The earlier choice is made before play starts, so the item under test always replaces
        // something already chosen.
        if (!before.isEmpty())
            QVERIFY2(game.choose(before), qPrintable(before));
        if (playing)
            QVERIFY(game.playAWhile());
        // Captured after any play, so only the options may differ once the item is chosen.
        GameState state = game.state();
        game.shown(); // shown, so that the choice has something to replace

        QVERIFY2(game.choose(item), qPrintable(item));

        // Only the options are replaced; the score, lives, ball and timers must all match the
        // state from before the choice.
        state.options = expected;
        QCOMPARE(game.state(), state);
        QVERIFY(game.boxes.empty());
        // One mark, on the wall kind.
        const QString wall = expected.springy ? u"&Springy"_s : u"&Normal"_s;
        // Exactly one marked item, so background and ball items never carry a mark.
        QCOMPARE(game.markedItems(), QStringList { u"&Options > &Walls > "_s + wall });
        // The window shows the choice at once.
        QCOMPARE(game.stalePixels(), QRect());
    }

    void optionsOutlastTheGame_data()
    {
        QTest::addColumn<bool>("lastLifeLost");
        QTest::newRow("New Game") << false;
        QTest::newRow("last life lost") << true;
    }

    void optionsOutlastTheGame()
    {
        QFETCH(bool, lastLifeLost);

        Game game;
        Form1 &form = game.form;
        // All three kinds of option are set before the game starts, so the new game has to carry
        // every one of them.
        QVERIFY(game.choose(u"&Options > &Walls > &Springy"_s));
        QVERIFY(game.choose(u"&Options > &Backround > &Sunrise"_s));
        QVERIFY(game.choose(u"&Options > B&all > &Black"_s));
        const Options chosen = game.state().options;
        game.clickGo();
        // A few ticks of play, so that the reset has something to undo.
        game.tick(5);

        if (lastLifeLost) {
            // The game-over box has the title ":(" and is the only box opened.
            game.loseTheLastLife();
            QCOMPARE(game.boxes.size(), 1u);
            QCOMPARE(game.boxes[0].title, u":("_s);
        } else {
            QVERIFY(game.choose(u"&File > &New Game"_s));
        }

        // A fresh game that still has the chosen options.
        QCOMPARE(game.state(), newGameState(chosen));
        QCOMPARE(game.markedItems(), QStringList { u"&Options > &Walls > &Springy"_s });

        // The new game's walls are springy: beyond the left wall the ball
        // is pushed back by 50 a tick, not sent off at 100.
        game.key(Qt::Key_Space);
        // The ball is placed beyond the left wall and moving further out at -300.
        form.shpBall.setLeft(900);
        form.VelocityX = -300;
        game.tick(1); // moved, slowed by the drag, then pushed back
        // The arithmetic is -300, plus 1 of drag, plus a springy push of 50, which gives -249.
        QCOMPARE(int(form.VelocityX), -300 + 1 + 50);
    }

    void backgroundsShowTheirPicturePixelForPixel_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QImage>("expected");

        // The expected images come from `pictureOf`. Pure Black is built here instead, as a black
        // image of 736 by 590 pixels.
        QTest::newRow("Solar Flare") << u"&Options > &Backround > Solar &Flare"_s << pictureOf(Background::SolarFlare);
        QTest::newRow("Sunrise") << u"&Options > &Backround > &Sunrise"_s << pictureOf(Background::Sunrise);
        // Black from corner to corner of the window.
        QImage black(736, 590, QImage::Format_RGB32);
        black.fill(Qt::black);
        QTest::newRow("Pure Black") << u"&Options > &Backround > Pure &Black"_s << black;
        QTest::newRow("Purple Graphic") << u"&Options > &Backround > &Purple Graphic"_s
                                        << pictureOf(Background::PurpleGraphic);
    }

    void backgroundsShowTheirPicturePixelForPixel()
    {
        QFETCH(QString, item);
        QFETCH(QImage, expected);

        Game game;
        // Starting from Solar Flare makes every row except Solar Flare itself replace a different
        // picture, including Purple Graphic.
        QVERIFY(game.choose(u"&Options > &Backround > Solar &Flare"_s));
        game.shown(); // shown once, so that the next choice has something to replace
        QVERIFY2(game.choose(item), qPrintable(item));

        const QImage screen = game.shown();
        const QRegion controls = controlsArea(game.form);
        // Only the overlap is compared, because a picture may be smaller than the window.
        const QRect covered = screen.rect() & expected.rect();
        int compared = 0;
        for (int y = 0; y < covered.height(); ++y) {
            for (int x = 0; x < covered.width(); ++x) {
                // Control pixels are skipped because labels, lines and the ball paint over the
                // picture.
                if (controls.contains(QPoint(x, y)))
                    continue;
                QCOMPARE(screen.pixel(x, y), expected.pixel(x, y));
                ++compared;
            }
        }
        // At least 20000 pixels must have been compared, so the check cannot pass by skipping
        // nearly everything.
        QVERIFY(compared > 20000);
    }

    void sunriseLeavesAStripOfTheBackColour()
    {
        Game game;
        QVERIFY(game.choose(u"&Options > &Backround > &Sunrise"_s));
        const QImage screen = game.shown();

        // The picture is 553 pixels high; below it the window's own colour.
        QCOMPARE(countPixels(screen, QRect(0, 553, 736, 37), otherThan(qRgb(1, 0, 66))), 0);
        // Row 552 is the picture's last row, and 553 plus the strip's height of 37 gives the
        // window height of 590. This pixel differing from the back colour proves the strip starts
        // exactly at row 553.
        QVERIFY(screen.pixel(100, 552) != qRgb(1, 0, 66));
    }

    void blackBallHasAWhiteBorder()
    {
        Game game;
        QVERIFY(game.choose(u"&Options > B&all > &Black"_s));
        // Over the purple start-up picture, the fill alone is checked for being black.
        const BallPixels overPurple = ballPixels(game.shown(), game.form);
        QCOMPARE(countPixels(overPurple.inside, brighterThan(0)), 0);

        // Against the black background only the border is bright.
        QVERIFY(game.choose(u"&Options > &Backround > Pure &Black"_s));
        // On Pure Black, only the border can produce bright pixels. Over 100 rim pixels brighter
        // than 128 show it is drawn in white.
        const BallPixels overBlack = ballPixels(game.shown(), game.form);
        QCOMPARE(countPixels(overBlack.inside, brighterThan(0)), 0);
        QCOMPARE(countPixels(overBlack.outside, brighterThan(0)), 0);
        const qsizetype bright = countPixels(overBlack.rim, brighterThan(128));
        QVERIFY2(bright > 100, qPrintable(QString::number(bright)));
    }

    void whiteAfterBlackGivesTheStartBallWithABlackBorder()
    {
        // Three games: untouched, White chosen alone, and White chosen after Black.
        Game atStart;
        const BallPixels start = ballPixels(atStart.shown(), atStart.form);
        Game whiteAlone;
        QVERIFY(whiteAlone.choose(u"&Options > B&all > &White"_s));
        const BallPixels white = ballPixels(whiteAlone.shown(), whiteAlone.form);

        Game game;
        QVERIFY(game.choose(u"&Options > B&all > &Black"_s));
        game.shown();
        QVERIFY(game.choose(u"&Options > B&all > &White"_s));
        const BallPixels afterBlack = ballPixels(game.shown(), game.form);

        // After Black then White, the fill and surroundings match the start-up ball. The rim
        // matches the ball from choosing White alone.
        QCOMPARE(afterBlack.inside, start.inside);
        QCOMPARE(countPixels(afterBlack.inside, darkerThan(255)), 0);
        QCOMPARE(afterBlack.outside, start.outside);
        QCOMPARE(afterBlack.rim, white.rim);

        // Between the white fill and the grey sky of the Sunrise only a black
        // border makes dark pixels.
        QVERIFY(game.choose(u"&Options > &Backround > &Sunrise"_s));
        const BallPixels overSky = ballPixels(game.shown(), game.form);
        // Nothing outside the ball is dark against the sky. Over 40 dark rim pixels can therefore
        // come only from a black border.
        QCOMPARE(countPixels(overSky.outside, darkerThan(60)), 0);
        const qsizetype dark = countPixels(overSky.rim, darkerThan(40));
        QVERIFY2(dark > 40, qPrintable(QString::number(dark)));
    }

    void purpleGraphicFirstThingChangesNoPixel()
    {
        Game game;
        const QImage before = game.shown();
        QVERIFY(game.choose(u"&Options > &Backround > &Purple Graphic"_s));
        // Identical pictures show that Purple Graphic is what the window shows at start-up.
        QCOMPARE(game.shown(), before);
    }
};

// QTEST_MAIN supplies `main`, which creates the application object and runs every private slot of
// MenusTest.
QTEST_MAIN(MenusTest)
#include "tst_menus.moc"
