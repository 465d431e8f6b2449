// The ball in flight: the three timer ticks, the floor line, the walls and
// the end of a game.

#include "game.h"

using namespace Qt::StringLiterals;

namespace {

// Play with one timer on and the other two off, to watch its ticks alone.
void playWithOnly(Game &game, runtime::Timer &only)
{
    game.clickGo();
    for (runtime::Timer *timer : { &game.form.tmrMove, &game.form.tmrVelocity, &game.form.tmrGravity })
        timer->setEnabled(timer == &only);
}

QPointF centre(const runtime::Box &box)
{
    return { box.left + box.width / 2, box.top + box.height / 2 };
}

} // namespace

class FlightTest : public QObject
{
    Q_OBJECT

private slots:
    // --- The floor ---

    void floorContactReboundsAtFourFifths_data()
    {
        QTest::addColumn<int>("velocityY");
        QTest::addColumn<float>("bottom"); // after the move
        QTest::addColumn<int>("rebound"); // 0 for no contact

        // The move puts the ball's bottom exactly on the floor line.
        QTest::newRow("4") << 4 << 8280.0f << -3;
        QTest::newRow("5") << 5 << 8280.0f << -4;
        QTest::newRow("6") << 6 << 8280.0f << -5;
        QTest::newRow("7") << 7 << 8280.0f << -6;
        QTest::newRow("12") << 12 << 8280.0f << -10;
        QTest::newRow("100") << 100 << 8280.0f << -80;
        QTest::newRow("101") << 101 << 8280.0f << -81;
        QTest::newRow("0") << 0 << 8280.0f << 0;
        QTest::newRow("-3, still rising") << -3 << 8280.0f << 2;
        QTest::newRow("-5, still rising") << -5 << 8280.0f << 4;
        // The line itself is the floor; one twip above it is not.
        QTest::newRow("10, bottom on the line") << 10 << 8280.0f << -8;
        QTest::newRow("10, bottom one twip above") << 10 << 8279.0f << 0;
    }

    void floorContactReboundsAtFourFifths()
    {
        QFETCH(int, velocityY);
        QFETCH(float, bottom);
        QFETCH(int, rebound);
        const bool contact = bottom >= 8280;
        Game game;
        Form1 &form = game.form;
        playWithOnly(game, form.tmrGravity);
        form.VelocityY = velocityY;
        form.shpBall.setTop(bottom - BallHeight - velocityY);
        GameState expected = game.state();

        game.tick();

        // A contact puts the ball back at a fixed height, its bottom 5 twips
        // below the line, and takes a life.
        expected.ball.top = contact ? 7430 : bottom - BallHeight;
        expected.velocityY = contact ? rebound : velocityY;
        expected.lives = contact ? 9 : 10;
        expected.livesCaption = QString::number(expected.lives);
        QCOMPARE(game.state(), expected);
        QVERIFY(game.boxes.empty());
        QCOMPARE(game.stalePixels(), QRect());
    }

    void ballLeftOnTheLineTouchesAgainUnlessItRisesSixTwips()
    {
        Game game;
        Form1 &form = game.form;
        playWithOnly(game, form.tmrGravity);
        form.VelocityY = 0;
        form.shpBall.setTop(7425);
        game.tick();
        QCOMPARE(form.shpBall.top(), 7430.0f);
        QCOMPARE(int(form.Lives), 9);

        // Up 5: the bottom is still on the line.
        form.VelocityY = -5;
        game.tick();
        QCOMPARE(form.shpBall.top(), 7430.0f);
        QCOMPARE(int(form.VelocityY), 4);
        QCOMPARE(int(form.Lives), 8);

        // Up 6: free of the floor.
        form.VelocityY = -6;
        game.tick();
        QCOMPARE(form.shpBall.top(), 7424.0f);
        QCOMPARE(int(form.VelocityY), -6);
        QCOMPARE(int(form.Lives), 8);
        QCOMPARE(form.lblLives1.caption(), u"8"_s);
    }

    void lastLifeEndsTheGameWithItsBox()
    {
        Game game;
        Form1 &form = game.form;
        const QImage startUp = game.shown();
        game.clickGo();
        game.pressMiddle();
        form.Lives = 1;
        // The ball meets the floor beyond the left wall: the wall test of
        // that tick must find the new game's ball, clear of the walls.
        form.shpBall.setLeft(500);
        form.shpBall.setTop(7400);
        form.VelocityX = -7;
        form.VelocityY = 30;

        GameState whenOpened;
        game.whileBoxIsOpen = [&](const runtime::MessageBoxRequest &) { whenOpened = game.state(); };
        game.tick();

        QCOMPARE(game.boxes.size(), size_t(1));
        QCOMPARE(game.boxes[0].text, u"You have lost... Try again!"_s);
        QCOMPARE(game.boxes[0].title, u":("_s);
        QCOMPARE(game.boxes[0].style, runtime::MsgBoxStyle::OkOnly);

        // Move 500 - 7, drag to -6, gravity to 34, down to 7434: a contact.
        GameState lost;
        lost.ball = { 493, 7430, BallWidth, BallHeight };
        lost.velocityX = -6;
        lost.velocityY = -27;
        lost.score = 2;
        lost.scoreCaption = u"2"_s;
        lost.lives = 0;
        lost.livesCaption = u"0"_s;
        lost.play = PlayState::Playing;
        QCOMPARE(whenOpened, lost);

        // The start of a new game, waiting; the wall did not act. The window
        // looks as it did at start-up.
        QCOMPARE(game.state(), newGameState());
        QCOMPARE(game.shown(), startUp);
        game.tick(10);
        QCOMPARE(game.state(), newGameState());
    }

    void secondLastLifeShowsNoBox()
    {
        Game game;
        Form1 &form = game.form;
        game.clickGo();
        form.Lives = 2;
        form.shpBall.setTop(7400);
        form.VelocityY = 30;

        game.tick();

        QCOMPARE(int(form.Lives), 1);
        QCOMPARE(form.lblLives1.caption(), u"1"_s);
        QVERIFY(game.boxes.empty());
        QVERIFY(game.playing());
    }

    // --- The walls ---

    void wallsTurnTheBallBack_data()
    {
        QTest::addColumn<bool>("springy");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        QTest::addColumn<int>("velocityX");
        QTest::addColumn<int>("expected");

        // Right edges: left + 975.
        QTest::newRow("left 1080, normal") << false << 1080.0f << 2400.0f << -300 << -300;
        QTest::newRow("left 1079, normal") << false << 1079.0f << 2400.0f << 300 << 100;
        QTest::newRow("left 1080, springy") << true << 1080.0f << 2400.0f << -300 << -300;
        QTest::newRow("left 1079, springy") << true << 1079.0f << 2400.0f << 300 << 350;
        QTest::newRow("right edge 9960, normal") << false << 8985.0f << 2400.0f << 300 << 300;
        QTest::newRow("right edge 9961, normal") << false << 8986.0f << 2400.0f << 300 << -100;
        QTest::newRow("right edge 9960, springy") << true << 8985.0f << 2400.0f << 300 << 300;
        QTest::newRow("right edge 9961, springy") << true << 8986.0f << 2400.0f << 300 << 250;
        // The lines are drawn from y 3000 down only, but the walls have no top.
        QTest::newRow("above the lines, left, normal") << false << 1079.0f << 1000.0f << -300 << 100;
        QTest::newRow("above the lines, right, springy") << true << 8986.0f << 1000.0f << 0 << -50;
        QTest::newRow("above the window, left, springy") << true << 1000.0f << -2000.0f << 0 << 50;
        QTest::newRow("above the window, right, normal") << false << 9000.0f << -2000.0f << 0 << -100;
    }

    void wallsTurnTheBallBack()
    {
        QFETCH(bool, springy);
        QFETCH(float, left);
        QFETCH(float, top);
        QFETCH(int, velocityX);
        QFETCH(int, expected);
        Game game;
        Form1 &form = game.form;
        (springy ? form.mnuOptionsWallsSpring : form.mnuOptionsWallsNormal).action()->trigger();
        playWithOnly(game, form.tmrGravity);
        form.shpBall.setLeft(left);
        form.shpBall.setTop(top);
        form.VelocityY = 0;
        form.VelocityX = velocityX;

        game.tick();

        QCOMPARE(int(form.VelocityX), expected);
        // The wall changes the speed only, never the place.
        QCOMPARE(form.shpBall.left(), left);
        QCOMPARE(form.shpBall.top(), top);
    }

    void normalWallHoldsTheBallAt100UntilItIsBack_data()
    {
        QTest::addColumn<float>("left");
        QTest::addColumn<int>("velocityX");
        QTest::addColumn<int>("toward"); // the field's side: 1 right, -1 left

        // Right edges: left + 975.
        QTest::newRow("right, moving out") << 9500.0f << 300 << -1;
        QTest::newRow("right, standing") << 9500.0f << 0 << -1;
        QTest::newRow("right, coming back slowly") << 9500.0f << -30 << -1;
        QTest::newRow("right, coming back fast") << 9500.0f << -300 << -1;
        QTest::newRow("left, moving out") << 600.0f << -300 << 1;
        QTest::newRow("left, standing") << 600.0f << 0 << 1;
        QTest::newRow("left, coming back slowly") << 600.0f << 30 << 1;
        QTest::newRow("left, coming back fast") << 600.0f << 300 << 1;
    }

    // In full play: the move, the drag and the wall on every tick.
    void normalWallHoldsTheBallAt100UntilItIsBack()
    {
        QFETCH(float, left);
        QFETCH(int, velocityX);
        QFETCH(int, toward);
        Game game;
        Form1 &form = game.form;
        game.clickGo();
        form.shpBall.setLeft(left);
        form.VelocityX = velocityX;
        form.VelocityY = 0;
        const auto beyond = [&] {
            return form.shpBall.left() < LeftWall || form.shpBall.left() + BallWidth > RightWall;
        };

        int ticks = 0;
        for (; beyond(); ++ticks) {
            QVERIFY(ticks < 20);
            game.tick();
            if (beyond())
                QCOMPARE(int(form.VelocityX), 100 * toward);
        }

        // Back on the field: the drag alone from here on.
        QVERIFY(ticks > 1);
        QCOMPARE(int(form.VelocityX), 99 * toward);
        game.tick();
        QCOMPARE(int(form.VelocityX), 98 * toward);
        QVERIFY(!beyond());
    }

    void changedWallKindActsOnTheNextTick()
    {
        Game game;
        Form1 &form = game.form;
        playWithOnly(game, form.tmrGravity);
        form.VelocityY = 0;

        form.shpBall.setLeft(1000);
        form.VelocityX = 300;
        game.tick();
        QCOMPARE(int(form.VelocityX), 100);
        form.mnuOptionsWallsSpring.action()->trigger();
        game.tick();
        QCOMPARE(int(form.VelocityX), 150);
        game.tick();
        QCOMPARE(int(form.VelocityX), 200);
        form.mnuOptionsWallsNormal.action()->trigger();
        game.tick();
        QCOMPARE(int(form.VelocityX), 100);

        form.shpBall.setLeft(9500);
        form.VelocityX = 0;
        game.tick();
        QCOMPARE(int(form.VelocityX), -100);
        form.mnuOptionsWallsSpring.action()->trigger();
        game.tick();
        QCOMPARE(int(form.VelocityX), -150);
    }

    // --- Sideways motion, gravity and drag ---

    void moveCarriesTheBallSidewaysWithNoBound_data()
    {
        QTest::addColumn<float>("left");
        QTest::addColumn<int>("velocityX");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<float>("expected");
        QTest::newRow("to the right") << 5040.0f << 7 << 3 << 5061.0f;
        QTest::newRow("to the left") << 5040.0f << -30 << 2 << 4980.0f;
        QTest::newRow("on past the left wall") << 1100.0f << -300 << 5 << -400.0f;
        QTest::newRow("out of the client area") << 11000.0f << 500 << 2 << 12000.0f;
        QTest::newRow("standing") << 5040.0f << 0 << 10 << 5040.0f;
    }

    void moveCarriesTheBallSidewaysWithNoBound()
    {
        QFETCH(float, left);
        QFETCH(int, velocityX);
        QFETCH(int, ticks);
        QFETCH(float, expected);
        Game game;
        Form1 &form = game.form;
        playWithOnly(game, form.tmrMove);
        form.shpBall.setLeft(left);
        form.VelocityX = velocityX;

        game.tick(ticks);

        QCOMPARE(form.shpBall.left(), expected);
        QCOMPARE(form.shpBall.top(), 2400.0f);
        QCOMPARE(int(form.VelocityX), velocityX);
    }

    void gravityAndDrag_data()
    {
        QTest::addColumn<int>("velocityX");
        QTest::addColumn<int>("velocityY");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("expectedX");
        QTest::addColumn<int>("expectedY");
        QTest::newRow("1 stops") << 1 << 10 << 1 << 0 << 14;
        QTest::newRow("-1 stops") << -1 << 10 << 1 << 0 << 14;
        QTest::newRow("0 stays") << 0 << 10 << 1 << 0 << 14;
        QTest::newRow("largest") << 32767 << 10 << 1 << 32766 << 14;
        QTest::newRow("smallest") << -32768 << 10 << 1 << -32767 << 14;
        QTest::newRow("gravity passes 0") << 5 << -2 << 1 << 4 << 2;
        // After a hit.
        QTest::newRow("100, 1 tick") << 100 << -100 << 1 << 99 << -96;
        QTest::newRow("100, 25 ticks") << 100 << -100 << 25 << 75 << 0;
        QTest::newRow("100, 50 ticks") << 100 << -100 << 50 << 50 << 100;
        QTest::newRow("100, 100 ticks") << 100 << -100 << 100 << 0 << 300;
        QTest::newRow("100, 101 ticks") << 100 << -100 << 101 << 0 << 304;
        QTest::newRow("-100, 1 tick") << -100 << -100 << 1 << -99 << -96;
        QTest::newRow("-100, 50 ticks") << -100 << -100 << 50 << -50 << 100;
        QTest::newRow("-100, 99 ticks") << -100 << -100 << 99 << -1 << 296;
        QTest::newRow("-100, 100 ticks") << -100 << -100 << 100 << 0 << 300;
        QTest::newRow("-100, 101 ticks") << -100 << -100 << 101 << 0 << 304;
    }

    void gravityAndDrag()
    {
        QFETCH(int, velocityX);
        QFETCH(int, velocityY);
        QFETCH(int, ticks);
        QFETCH(int, expectedX);
        QFETCH(int, expectedY);
        Game game;
        Form1 &form = game.form;
        playWithOnly(game, form.tmrVelocity);
        form.VelocityX = velocityX;
        form.VelocityY = velocityY;

        game.tick(ticks);

        QCOMPARE(int(form.VelocityX), expectedX);
        QCOMPARE(int(form.VelocityY), expectedY);
        // The speeds change; the ball stays.
        QCOMPARE(form.shpBall.left(), StartLeft);
        QCOMPARE(form.shpBall.top(), StartTop);
    }

    // --- The clock ---

    void timersTickTogetherInStoredOrder()
    {
        Game game;
        Form1 &form = game.form;
        QStringList ticks;
        connect(&form.tmrMove, &runtime::Timer::tick, this, [&] { ticks << u"move"_s; });
        connect(&form.tmrVelocity, &runtime::Timer::tick, this, [&] { ticks << u"velocity"_s; });
        connect(&form.tmrGravity, &runtime::Timer::tick, this, [&] { ticks << u"gravity"_s; });
        game.clickGo();

        // One simulated second.
        game.tick(runtime::Clock::TicksPerSecond);

        QStringList expected;
        for (int i = 0; i < 64; ++i)
            expected << u"move"_s << u"velocity"_s << u"gravity"_s;
        QCOMPARE(ticks, expected);
    }

    // --- The play field as the player feels it ---

    void firstFallFromStartUpMeetsTheFloorAfterFiftyTicks()
    {
        Game game;
        Form1 &form = game.form;
        game.clickGo();

        // On tick k the ball falls 1 + 4k (gravity comes before the move), so
        // after k ticks its bottom is 3255 + 2k² + 3k: 8204 after 49 ticks,
        // 8405 after 50, past the floor line at 8280. 50 ticks are 0.78 s.
        int ticks = 0;
        while (form.Lives == 10 && ticks < 1000) {
            game.tick();
            ++ticks;
        }
        QCOMPARE(ticks, 50);
        QCOMPARE(form.shpBall.top(), 7430.0f);
        // It met the floor at 201 twips a tick.
        QCOMPARE(int(form.VelocityY), -161);
        QVERIFY(game.playing());
    }

    void hitLiftsTheBall1200TwipsIn25Ticks()
    {
        Game game;
        Form1 &form = game.form;
        game.clickGo();
        form.shpBall.setTop(5000);
        form.VelocityX = 0;
        form.VelocityY = -100;

        QList<float> tops;
        for (int tick = 1; tick <= 26; ++tick) {
            game.tick();
            tops << form.shpBall.top();
            if (tick == 25)
                QCOMPARE(int(form.VelocityY), 0);
        }

        // Up 96, 92, ... 4: 1200 twips in 24 ticks, still on the 25th, down from the 26th.
        for (int i = 1; i < 24; ++i)
            QVERIFY2(tops[i] < tops[i - 1], qPrintable(u"tick %1"_s.arg(i + 1)));
        QCOMPARE(tops[0], 4904.0f);
        QCOMPARE(tops[23], 3800.0f);
        QCOMPARE(tops[24], 3800.0f);
        QCOMPARE(tops[25], 3804.0f);
    }

    void ballIsDrawnWhereItFlies()
    {
        Game game;
        const runtime::Box start = game.form.shpBall.box();
        QCOMPARE(pixelAt(game.shown(), centre(start)), qRgb(255, 255, 255));

        // A new game, with no sideways speed, thrown up hard with W: each
        // tick carries the ball straight up by more than its own height.
        QVERIFY(game.choose(u"&File > &New Game"_s));
        game.clickGo();
        for (int i = 0; i < 20; ++i)
            game.key(Qt::Key_W);
        game.tick(2);
        const runtime::Box now = game.form.shpBall.box();
        QCOMPARE(now.left, start.left);
        QCOMPARE(now.top, 412.0f);

        // What the window shows: only what the ticks had repainted.
        const QImage shown = game.shown();
        QCOMPARE(pixelAt(shown, centre(now)), qRgb(255, 255, 255));
        QCOMPARE(pixelAt(shown, centre(start)), pixelAt(pictureOf(Background::PurpleGraphic), centre(start)));
        QCOMPARE(game.stalePixels(), QRect());
    }
};

QTEST_MAIN(FlightTest)
#include "tst_flight.moc"
