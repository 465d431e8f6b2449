// The commands of the menu bar: New Game, Exit, Controls and About, and the
// walls, backgrounds and ball colours of the Options menu.

#include "game.h"

#include <QAction>
#include <QDebug>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString ControlsText =
    u"Keep the ball in the air! The space bar will start the ball (or you can click GO!!). Click on the ball to "
    "send it flying, but dont let it touch the ground. Youll lose one life every time the ball touches the "
    "ground, so be careful! The game will end after all 10 lives are lost. You will get one point every time "
    "you hit the ball... Hitting it closer to the sides will send it flying further! If you're very careful, "
    "and hit the center, you will get 2 points!!"_s;

// The ball's border before the first choice in the Ball menu: the design
// stores none, so the form's default stands.
constexpr runtime::Color StartBorder = runtime::systemColor(runtime::SystemColor::WindowText);

enum Background { PurpleGraphic, SolarFlare, Sunrise, PureBlack, Unknown };

// What the Options menu sets.
struct Options
{
    bool normal = true;
    bool springy = false;
    Background background = PurpleGraphic;
    runtime::Color fill = runtime::White;
    runtime::Color border = StartBorder;

    friend bool operator==(const Options &, const Options &) = default;
};

char *toString(const Options &options)
{
    const char *const backgrounds[] = { "Purple Graphic", "Solar Flare", "Sunrise", "Pure Black", "unknown" };
    return QTest::toString(u"normal %1, springy %2, %3, fill %4, border %5"_s.arg(options.normal)
                               .arg(options.springy)
                               .arg(QLatin1StringView(backgrounds[options.background]))
                               .arg(options.fill, 6, 16, QChar(u'0'))
                               .arg(options.border, 6, 16, QChar(u'0')));
}

Options optionsOf(const Form1 &form)
{
    const runtime::Image *images[] = { &form.imgPurp, &form.imgFlare, &form.imgSun, &form.imgBlack };
    Background background = Unknown;
    for (int i = 0; i < 4; ++i) {
        if (form.picture() == images[i]->picture())
            background = Background(i);
    }
    return { form.mnuOptionsWallsNormal.checked(), form.mnuOptionsWallsSpring.checked(), background,
             form.shpBall.fillColor(), form.shpBall.borderColor() };
}

// Everything the game holds but the options: counters, labels, the play
// state and the ball's box.
QString gameState(const Form1 &form)
{
    QString state;
    const runtime::Box &ball = form.shpBall.box();
    QDebug(&state).nospace() << "speeds " << int(form.VelocityY) << "," << int(form.VelocityX) << " score "
                             << int(form.Score) << " lives " << int(form.Lives) << " labels "
                             << form.lblScore1.caption() << "/" << form.lblLives1.caption() << " lblGo "
                             << form.lblGo.visible() << " timers " << form.tmrGravity.enabled()
                             << form.tmrVelocity.enabled() << form.tmrMove.enabled() << " ball " << ball.left
                             << "," << ball.top << " " << ball.width << "x" << ball.height;
    return state;
}

// The command at a path of captions in the menu bar, as the player finds it.
QAction *command(const Form1 &form, const QString &path)
{
    QList<QAction *> actions = form.menuBar()->actions();
    QAction *found = nullptr;
    for (const QString &caption : path.split(u" > "_s)) {
        const auto it = std::find_if(actions.cbegin(), actions.cend(),
                                     [&](const QAction *action) { return action->text() == caption; });
        if (it == actions.cend())
            return nullptr;
        found = *it;
        actions = found->menu() ? found->menu()->actions() : QList<QAction *>();
    }
    return found;
}

void choose(Game &game, const QString &path)
{
    QAction *action = command(game.form, path);
    QVERIFY2(action, qPrintable(path));
    action->trigger();
}

// Every item of the menu bar that shows a check mark.
QStringList markedItems(const QList<QAction *> &actions, const QString &path = {})
{
    QStringList marked;
    for (const QAction *action : actions) {
        const QString item = path + action->text();
        if (action->isChecked())
            marked << item;
        if (action->menu())
            marked << markedItems(action->menu()->actions(), item + u" > "_s);
    }
    return marked;
}

// Play under way with some of it behind: points scored, a life lost, the ball
// away from its start.
void playAWhile(Game &game)
{
    Form1 &form = game.form;
    game.clickGo();
    game.tick(8);
    game.press(form.shpBall.left() + 487, form.shpBall.top() + 427); // the middle band: two points
    form.VelocityY = 0;
    form.shpBall.setTop(7425); // just above the floor: the next tick touches it
    game.tick(1);
    QCOMPARE(form.lblScore1.caption(), u"2"_s);
    QCOMPARE(form.lblLives1.caption(), u"9"_s);
    QVERIFY(game.playing());
}

QImage picture(const QString &file)
{
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

// The pixels where controls are drawn, with a margin for smoothed edges.
QRegion controlsArea(const Form1 &form)
{
    QRegion area;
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

BallPixels ballPixels(const QImage &screen, const Form1 &form)
{
    const QRectF box = form.shpBall.box().inPixels();
    const double radius = std::min(box.width(), box.height()) / 2 - 0.5;
    const QRect area = box.toAlignedRect().adjusted(-1, -1, 1, 1);
    BallPixels pixels;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const double distance = std::hypot(x + 0.5 - box.center().x(), y + 0.5 - box.center().y());
            QList<QRgb> &part = distance < radius - 1.5 ? pixels.inside
                : distance > radius + 1.5               ? pixels.outside
                                                        : pixels.rim;
            part << screen.pixel(x, y);
        }
    }
    return pixels;
}

qsizetype countPixels(const QList<QRgb> &pixels, const std::function<bool(int gray)> &test)
{
    return std::count_if(pixels.cbegin(), pixels.cend(), [&](QRgb pixel) { return test(qGray(pixel)); });
}

} // namespace

Q_DECLARE_METATYPE(Options)

class MenusTest : public QObject
{
    Q_OBJECT

private slots:
    void newGameSetsUpAFreshGame_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("before the first start") << u"start-up"_s;
        QTest::newRow("while playing") << u"playing"_s;
        QTest::newRow("after a pause") << u"paused"_s;
    }

    void newGameSetsUpAFreshGame()
    {
        QFETCH(QString, before);

        Game game;
        Form1 &form = game.form;
        const QImage startScreen = game.screen();
        if (before != u"start-up") {
            playAWhile(game);
            if (before == u"paused") {
                game.key(Qt::Key_P);
                QVERIFY(game.waiting());
            }
            QCOMPARE(int(form.Score), 2);
            QCOMPARE(int(form.Lives), 9);
        } else {
            QCOMPARE(int(form.VelocityY), 1);
            QCOMPARE(int(form.VelocityX), 1);
        }

        choose(game, u"&File > &New Game"_s);

        // The window looks as it did at start-up, whatever went before.
        QCOMPARE(game.screen(), startScreen);

        QVERIFY(game.boxes.empty());
        QVERIFY(game.waiting());
        QCOMPARE(int(form.VelocityY), 0);
        QCOMPARE(int(form.VelocityX), 0);
        QCOMPARE(int(form.Score), 0);
        QCOMPARE(int(form.Lives), 10);
        QCOMPARE(form.lblScore1.caption(), u"0"_s);
        QCOMPARE(form.lblLives1.caption(), u"10"_s);
        QCOMPARE(form.shpBall.left(), 5040.0f);
        QCOMPARE(form.shpBall.top(), 2400.0f);

        // No tick comes until play starts again.
        const QString waiting = gameState(form);
        game.tick(10);
        QCOMPARE(gameState(form), waiting);
    }

    void helpBoxesShowTheirTextAndTouchNothing_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");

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
            playAWhile(game);
        const QString before = gameState(game.form);
        QString whileOpen;
        game.whileBoxIsOpen = [&](const runtime::MessageBoxRequest &) { whileOpen = gameState(game.form); };

        choose(game, item);

        QCOMPARE(game.boxes.size(), 1u);
        QCOMPARE(game.boxes[0].text, text);
        QCOMPARE(game.boxes[0].title, title);
        QCOMPARE(game.boxes[0].style, runtime::MsgBoxStyle::OkOnly);
        QCOMPARE(whileOpen, before);
        QCOMPARE(gameState(game.form), before);
        QCOMPARE(game.playing(), playing);
        QCOMPARE(game.waiting(), !playing);
    }

    void controlsTextIsOneParagraph()
    {
        Game game;
        choose(game, u"&Help > &Controls"_s);
        QCOMPARE(game.boxes.size(), 1u);
        QCOMPARE(game.boxes[0].text.size(), 459);
        QVERIFY(!game.boxes[0].text.contains(u'\n'));
        QVERIFY(!game.boxes[0].text.contains(u'\r'));
    }

    void exitEndsTheProgramAtOnce_data()
    {
        QTest::addColumn<bool>("playing");
        QTest::newRow("waiting") << false;
        QTest::newRow("playing") << true;
    }

    void exitEndsTheProgramAtOnce()
    {
        QFETCH(bool, playing);

        Game game;
        if (playing)
            playAWhile(game);
        const QString before = gameState(game.form);

        choose(game, u"&File > &Exit"_s);

        QVERIFY(game.form.hasEnded());
        QVERIFY(!game.form.isVisible());
        QVERIFY(game.boxes.empty());
        QCOMPARE(gameState(game.form), before);

        // No handler runs after it: no tick, no key, no click.
        game.tick(10);
        game.key(Qt::Key_Space);
        game.key(Qt::Key_P);
        game.key(Qt::Key_W);
        game.press(game.form.shpBall.left() + 487, game.form.shpBall.top() + 427);
        game.clickGo();
        QCOMPARE(gameState(game.form), before);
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
        struct Row
        {
            const char *name;
            QString before;
            QString item;
            Options expected;
        };
        const Row rows[] = {
            { "Normal after Springy", springy, normal, {} },
            { "Normal while checked", {}, normal, {} },
            { "Springy", {}, springy, { .normal = false, .springy = true } },
            { "Springy while checked", springy, springy, { .normal = false, .springy = true } },
            { "Purple Graphic", {}, u"&Options > &Backround > &Purple Graphic"_s, {} },
            { "Purple Graphic after Solar Flare", flare, u"&Options > &Backround > &Purple Graphic"_s, {} },
            { "Solar Flare", {}, flare, { .background = SolarFlare } },
            { "Sunrise", {}, u"&Options > &Backround > &Sunrise"_s, { .background = Sunrise } },
            { "Pure Black", {}, u"&Options > &Backround > Pure &Black"_s, { .background = PureBlack } },
            { "White", {}, u"&Options > B&all > &White"_s, { .fill = White, .border = Black } },
            { "White after Black", black, u"&Options > B&all > &White"_s, { .fill = White, .border = Black } },
            { "Black", {}, black, { .fill = Black, .border = White } },
            { "Black after Black", black, black, { .fill = Black, .border = White } },
        };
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
        Form1 &form = game.form;
        if (!before.isEmpty())
            choose(game, before);
        if (playing)
            playAWhile(game);
        const QString state = gameState(form);

        choose(game, item);

        QCOMPARE(optionsOf(form), expected);
        QCOMPARE(gameState(form), state);
        QVERIFY(game.boxes.empty());

        // One mark, on the wall kind; the menu shows what the items hold.
        const QString wall = expected.springy ? u"&Springy"_s : u"&Normal"_s;
        QCOMPARE(markedItems(form.menuBar()->actions()), QStringList { u"&Options > &Walls > "_s + wall });
        for (const runtime::MenuItem *option :
             { &form.mnuOptionsWallsNormal, &form.mnuOptionsWallsSpring, &form.mnuOptionsBackroundGfx,
               &form.mnuOptionsBackroundFlare, &form.mnuOptionsBackroundSun, &form.mnuOptionsBackroundBlack,
               &form.mnuOptionsBallWhite, &form.mnuOptionsBallBlack })
            QCOMPARE(option->checked(), option->action()->isChecked());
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
        choose(game, u"&Options > &Walls > &Springy"_s);
        choose(game, u"&Options > &Backround > &Sunrise"_s);
        choose(game, u"&Options > B&all > &Black"_s);
        const Options chosen = optionsOf(form);
        game.clickGo();
        game.tick(5);

        if (lastLifeLost) {
            form.Lives = 1;
            form.VelocityY = 0;
            form.shpBall.setTop(7425);
            game.tick(1);
            QCOMPARE(game.boxes.size(), 1u);
            QCOMPARE(game.boxes[0].title, u":("_s);
        } else {
            choose(game, u"&File > &New Game"_s);
        }

        QVERIFY(game.waiting());
        QCOMPARE(int(form.Lives), 10);
        QCOMPARE(optionsOf(form), chosen);
        QCOMPARE(markedItems(form.menuBar()->actions()), QStringList { u"&Options > &Walls > &Springy"_s });

        // The new game's walls are springy: beyond the left wall the ball
        // is pushed back by 50 a tick, not sent off at 100.
        game.key(Qt::Key_Space);
        form.shpBall.setLeft(900);
        form.VelocityX = -300;
        game.tick(1); // moved, slowed by the drag, then pushed back
        QCOMPARE(int(form.VelocityX), -300 + 1 + 50);
    }

    void backgroundsShowTheirPicturePixelForPixel_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("file");

        QTest::newRow("Solar Flare") << u"&Options > &Backround > Solar &Flare"_s << u":/assets/flare.jpg"_s;
        QTest::newRow("Sunrise") << u"&Options > &Backround > &Sunrise"_s << u":/assets/sunrise.jpg"_s;
        QTest::newRow("Pure Black") << u"&Options > &Backround > Pure &Black"_s << u":/assets/black.jpg"_s;
        QTest::newRow("Purple Graphic") << u"&Options > &Backround > &Purple Graphic"_s << u":/assets/purple.jpg"_s;
    }

    void backgroundsShowTheirPicturePixelForPixel()
    {
        QFETCH(QString, item);
        QFETCH(QString, file);

        Game game;
        choose(game, u"&Options > &Backround > Solar &Flare"_s);
        game.screen(); // shown once, so that the next choice has something to replace
        choose(game, item);

        const QImage screen = game.screen();
        const QImage expected = picture(file);
        const QRegion controls = controlsArea(game.form);
        const QRect covered = screen.rect() & expected.rect();
        int compared = 0;
        for (int y = 0; y < covered.height(); y += 3) {
            for (int x = 0; x < covered.width(); x += 3) {
                if (controls.contains(QPoint(x, y)))
                    continue;
                QCOMPARE(screen.pixel(x, y), expected.pixel(x, y));
                ++compared;
            }
        }
        QVERIFY(compared > 20000);
    }

    void sunriseLeavesAStripOfTheBackColour()
    {
        Game game;
        choose(game, u"&Options > &Backround > &Sunrise"_s);
        const QImage screen = game.screen();

        // The picture is 553 pixels high; below it the window's own colour.
        for (int y = 553; y < 590; ++y)
            for (int x = 0; x < 736; ++x)
                QCOMPARE(screen.pixel(x, y), qRgb(1, 0, 66));
        QVERIFY(screen.pixel(100, 552) != qRgb(1, 0, 66));
    }

    void pureBlackMakesTheWholeBackgroundBlack()
    {
        Game game;
        choose(game, u"&Options > &Backround > Pure &Black"_s);
        const QImage screen = game.screen();
        const QRegion controls = controlsArea(game.form);
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                if (!controls.contains(QPoint(x, y)))
                    QCOMPARE(screen.pixel(x, y), qRgb(0, 0, 0));
            }
        }
    }

    void blackBallHasAWhiteBorder()
    {
        Game game;
        choose(game, u"&Options > B&all > &Black"_s);
        const BallPixels overPurple = ballPixels(game.screen(), game.form);
        QCOMPARE(countPixels(overPurple.inside, [](int gray) { return gray > 0; }), 0);

        // Against the black background only the border is bright.
        choose(game, u"&Options > &Backround > Pure &Black"_s);
        const BallPixels overBlack = ballPixels(game.screen(), game.form);
        QCOMPARE(countPixels(overBlack.inside, [](int gray) { return gray > 0; }), 0);
        QCOMPARE(countPixels(overBlack.outside, [](int gray) { return gray > 0; }), 0);
        const qsizetype bright = countPixels(overBlack.rim, [](int gray) { return gray > 128; });
        QVERIFY2(bright > 100, qPrintable(QString::number(bright)));
    }

    void whiteAfterBlackGivesTheStartBallWithABlackBorder()
    {
        Game atStart;
        const BallPixels start = ballPixels(atStart.screen(), atStart.form);
        Game whiteAlone;
        choose(whiteAlone, u"&Options > B&all > &White"_s);
        const BallPixels white = ballPixels(whiteAlone.screen(), whiteAlone.form);

        Game game;
        choose(game, u"&Options > B&all > &Black"_s);
        game.screen();
        choose(game, u"&Options > B&all > &White"_s);
        const BallPixels afterBlack = ballPixels(game.screen(), game.form);

        QCOMPARE(afterBlack.inside, start.inside);
        QCOMPARE(countPixels(afterBlack.inside, [](int gray) { return gray < 255; }), 0);
        QCOMPARE(afterBlack.outside, start.outside);
        QCOMPARE(afterBlack.rim, white.rim);

        // Between the white fill and the grey sky of the Sunrise only a black
        // border makes dark pixels.
        choose(game, u"&Options > &Backround > &Sunrise"_s);
        const BallPixels overSky = ballPixels(game.screen(), game.form);
        QCOMPARE(countPixels(overSky.outside, [](int gray) { return gray < 60; }), 0);
        const qsizetype dark = countPixels(overSky.rim, [](int gray) { return gray < 40; });
        QVERIFY2(dark > 40, qPrintable(QString::number(dark)));
    }

    void purpleGraphicFirstThingChangesNoPixel()
    {
        Game game;
        const QImage before = game.screen();
        choose(game, u"&Options > &Backround > &Purple Graphic"_s);
        QCOMPARE(game.screen(), before);
    }
};

QTEST_MAIN(MenusTest)
#include "tst_menus.moc"
