// The player's hands: presses of the mouse on the ball and the keys.

#include "game.h"

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace {

// Where the ball stands for the presses; its box is 975 by 855 twips.
constexpr double BallLeft = 3000;
constexpr double BallTop = 3000;

// A game in play with these speeds, the ball standing at its place for the presses.
void playWithSpeeds(Game &game, int velocityX, int velocityY)
{
    // The ball is placed and the speeds are set only after the click, with no tick in between, so
    // each press meets exactly these values.
    game.clickGo();
    game.form.shpBall.setLeft(BallLeft);
    game.form.shpBall.setTop(BallTop);
    game.form.VelocityX = velocityX;
    game.form.VelocityY = velocityY;
}

} // namespace

// Each test builds its own Game, snapshots its GameState, acts through a press or a key, and
// compares the whole state afterward, so any field the action should not touch is checked too.
class HandsTest : public QObject
{
    Q_OBJECT

private slots:
    // --- The mouse ---

    void pressOnTheBall_data()
    {
        // Horizontal offset of the press from the ball's left edge, in twips; dy is the offset
        // from its top edge.
        QTest::addColumn<double>("d");
        QTest::addColumn<double>("dy");
        QTest::addColumn<int>("velocityY");
        QTest::addColumn<int>("changeX");
        // Score after a single press on a fresh game: 0 for a miss, 1 for a side hit, 2 for the
        // middle band.
        QTest::addColumn<int>("points");

        // One place to press; the table below is crossed with two vertical speeds to make the
        // rows.
        struct Press
        {
            const char *name;
            double d;
            double dy;
            int changeX;
            int points;
        };
        // Half of the 855-twip height, rounded down, so these rows press through the middle of the
        // box.
        const double middle = 427;
        // Across the 975-twip width the hits fall into bands: 0-200 adds 200, 201-399 adds 100,
        // 400-575 adds nothing but scores 2, 576-774 takes 100, 775-975 takes 200. One twip
        // outside the box on any side is a miss; d 400 and d 399 show a band edge.
        const Press presses[] = {
            { "left edge", 0, middle, 200, 1 },
            { "d 200", 200, middle, 200, 1 },
            { "d 201", 201, middle, 100, 1 },
            { "d 399", 399, middle, 100, 1 },
            { "d 400", 400, middle, 0, 2 },
            { "d 575", 575, middle, 0, 2 },
            { "d 576", 576, middle, -100, 1 },
            { "d 774", 774, middle, -100, 1 },
            { "d 775", 775, middle, -200, 1 },
            { "right edge", 975, middle, -200, 1 },
            { "left of the box", -1, middle, 0, 0 },
            { "right of the box", 976, middle, 0, 0 },
            { "top edge", 487, 0, 0, 2 },
            { "bottom edge", 487, 855, 0, 2 },
            { "above the box", 487, -1, 0, 0 },
            { "below the box", 487, 856, 0, 0 },
            // The corners lie outside the drawn circle, inside the box.
            { "top-left corner", 0, 0, 200, 1 },
            { "bottom-right corner", 975, 855, -200, 1 },
            { "just outside the top-right corner", 976, -1, 0, 0 },
        };
        // A falling ball is turned upward at 100; one rising faster is slowed to it.
        for (const int velocityY : { 7, -300 }) {
            // Every press is added once falling at 7 and once rising at 300: 19 places, 38 rows.
            for (const Press &press : presses)
                QTest::addRow("%s, %s", press.name, velocityY > 0 ? "falling" : "rising at 300")
                    << press.d << press.dy << velocityY << press.changeX << press.points;
        }
    }

    void pressOnTheBall()
    {
        QFETCH(double, d);
        QFETCH(double, dy);
        QFETCH(int, velocityY);
        QFETCH(int, changeX);
        QFETCH(int, points);
        Game game;
        // A ball moving right: a hit adds to the sideways speed and sets
        // the vertical one.
        playWithSpeeds(game, 30, velocityY);
        // Only the fields a press may change are adjusted below; everything else must match this
        // snapshot.
        GameState expected = game.state();

        game.press(BallLeft + d, BallTop + dy);

        // A press moves nothing and never stops play.
        expected.velocityX += changeX;
        // A hit sets the vertical speed to -100 whether the ball was falling at 7 or rising at
        // 300; a miss leaves it as it was.
        expected.velocityY = points ? -100 : velocityY;
        // Play has just begun, so the score after the press equals the points of that one press.
        expected.score = points;
        expected.scoreCaption = QString::number(points);
        QCOMPARE(game.state(), expected);
        // The window shows the score.
        QCOMPARE(game.stalePixels(), QRect());
    }

    void pressWhileWaitingDoesNothing_data()
    {
        QTest::addColumn<Game::Moment>("moment");
        QTest::newRow("start-up") << Game::Moment::StartUp;
        QTest::newRow("paused") << Game::Moment::Paused;
        QTest::newRow("new game") << Game::Moment::NewGame;
    }

    void pressWhileWaitingDoesNothing()
    {
        QFETCH(Game::Moment, moment);
        Game game;
        // reach can fail to bring the game to the moment; the test stops there instead of pressing
        // on the wrong state.
        QVERIFY(game.reach(moment));
        QVERIFY(game.waiting());
        const GameState before = game.state();

        const runtime::Box ball = game.form.shpBall.box();
        // In play these two presses would hit, one at the left edge and one in the middle band, so
        // an unchanged state shows the wait blocks them.
        game.press(ball.left, ball.top + 400);
        game.press(ball.left + 487, ball.top + 400);

        QCOMPARE(game.state(), before);
        // Ticks must not change the state either, so the waiting game has no motion to apply.
        game.tick(10);
        QCOMPARE(game.state(), before);
    }

    void eachPressCountsByItself()
    {
        Game game;
        Form1 &form = game.form;
        playWithSpeeds(game, 0, 7);

        // The same place pressed twice: each press adds 200 sideways (0 to 400) and a point, while
        // the vertical speed is set to -100 both times rather than summed.
        game.press(BallLeft, BallTop + 400);
        game.press(BallLeft, BallTop + 400);

        QCOMPARE(int(form.VelocityX), 400);
        QCOMPARE(int(form.VelocityY), -100);
        QCOMPARE(int(form.Score), 2);
        QCOMPARE(form.lblScore1.caption(), u"2"_s);
    }

    void anyButtonAndModifierHits_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers();
        QTest::newRow("right") << Qt::RightButton << Qt::KeyboardModifiers();
        QTest::newRow("middle") << Qt::MiddleButton << Qt::KeyboardModifiers();
        QTest::newRow("Shift") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("Ctrl") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Alt") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::AltModifier);
        QTest::newRow("right with all three")
            << Qt::RightButton << (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    }

    void anyButtonAndModifierHits()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        Game game;
        Form1 &form = game.form;
        playWithSpeeds(game, 0, 7);

        // Every button and modifier combination must give the left-edge result: +200 sideways,
        // -100 up, one point.
        game.press(BallLeft, BallTop + 400, button, modifiers);

        QCOMPARE(int(form.VelocityX), 200);
        QCOMPARE(int(form.VelocityY), -100);
        QCOMPARE(int(form.Score), 1);
    }

    void pressOverALabelHitsTheBallBelowIt()
    {
        Game game;
        Form1 &form = game.form;
        playWithSpeeds(game, 0, 7);
        // Under the pause hint, which stands in front of the ball.
        form.shpBall.setLeft(9120);
        form.shpBall.setTop(240);
        const runtime::Box hint = form.lvlPause.box();
        // Guards the premise: the hint's box must begin exactly where the ball was put, or the
        // press would not pass through the label.
        QVERIFY(hint.left == 9120 && hint.top == 240);

        // 300 twips in from the ball's left lies in the 201-399 band, so the hit adds 100 and
        // scores 1.
        game.press(9120 + 300, 240 + 300);

        QCOMPARE(int(form.VelocityX), 100);
        QCOMPARE(int(form.VelocityY), -100);
        QCOMPARE(int(form.Score), 1);
        // The hint's caption is unchanged: the press acted on the ball behind it, not on the
        // label.
        QCOMPARE(form.lvlPause.caption(), u"Pause (P)"_s);
    }

    // --- The keys ---

    void keys_data()
    {
        QTest::addColumn<bool>("playing");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("changeY");
        QTest::addColumn<int>("changeX");
        // Whether the game should be in play after the key.
        QTest::addColumn<bool>("playingAfter");

        struct Key
        {
            const char *name;
            Qt::Key key;
            char16_t character; // typed without Shift; 0 for none
            int changeY;
            int changeX;
        };
        // The keys of the game, held with each modifier, and a few others.
        const Key gameKeys[] = {
            { "Space", Qt::Key_Space, u' ', 0, 0 }, { "P", Qt::Key_P, u'p', 0, 0 },
            { "W", Qt::Key_W, u'w', -50, 0 },      { "S", Qt::Key_S, u's', 50, 0 },
            { "D", Qt::Key_D, u'd', 0, 50 },       { "A", Qt::Key_A, u'a', 0, -50 },
        };
        const Key otherKeys[] = {
            { "Up", Qt::Key_Up, 0, 0, 0 },
            { "Return", Qt::Key_Return, u'\r', 0, 0 },
            { "5", Qt::Key_5, u'5', 0, 0 },
            { "Q", Qt::Key_Q, u'q', 0, 0 },
        };
        // Ways of holding a key; Caps Lock is a variant with no modifier flag, only capital text.
        enum class Variant { Bare, Shift, Ctrl, Alt, CapsLock };

        const auto addRows = [](bool playing, const Key &key, std::initializer_list<Variant> variants) {
            const bool letter = key.key >= Qt::Key_A && key.key <= Qt::Key_Z;
            for (const Variant variant : variants) {
                // Caps Lock changes only letters, so the variant is skipped for Space and the
                // other keys.
                if (variant == Variant::CapsLock && !letter)
                    continue;
                const QString bare = key.character ? QString(QChar(key.character)) : QString();
                QString text = bare;
                Qt::KeyboardModifiers modifiers;
                const char *with = "";
                switch (variant) {
                case Variant::Bare: break;
                case Variant::Shift:
                    text = bare.toUpper();
                    modifiers = Qt::ShiftModifier;
                    with = " with Shift";
                    break;
                case Variant::Ctrl:
                    if (letter)
                        text = QString(QChar(key.character & 0x1f));
                    modifiers = Qt::ControlModifier;
                    with = " with Ctrl";
                    break;
                case Variant::Alt:
                    modifiers = Qt::AltModifier;
                    with = " with Alt";
                    break;
                case Variant::CapsLock:
                    // Caps Lock types capitals with no modifier held.
                    text = bare.toUpper();
                    with = " with Caps Lock";
                    break;
                }
                const bool space = key.key == Qt::Key_Space;
                const bool pause = key.key == Qt::Key_P;
                // While playing, each game key applies its speed change with any modifier and only
                // P stops play; while waiting, no key changes a speed and only Space starts play.
                QTest::addRow("%s, %s%s", playing ? "playing" : "waiting", key.name, with)
                    << playing << key.key << text << modifiers << (playing ? key.changeY : 0)
                    << (playing ? key.changeX : 0) << (playing ? !pause : space);
            }
        };
        // Space gets four variants and the five game letters five each, 29 rows; the other keys
        // add 4, so 33 rows while waiting and 33 while playing.
        for (const bool playing : { false, true }) {
            for (const Key &key : gameKeys)
                addRows(playing, key, { Variant::Bare, Variant::Shift, Variant::Ctrl, Variant::Alt, Variant::CapsLock });
            for (const Key &key : otherKeys)
                addRows(playing, key, { Variant::Bare });
        }
    }

    void keys()
    {
        QFETCH(bool, playing);
        QFETCH(Qt::Key, key);
        QFETCH(QString, text);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, changeY);
        QFETCH(int, changeX);
        QFETCH(bool, playingAfter);
        Game game;
        Form1 &form = game.form;
        if (playing)
            game.clickGo();
        // The speeds are set after the optional click and before the snapshot, so a waiting game
        // is checked with non-zero speeds too.
        form.VelocityX = 30;
        form.VelocityY = 7;
        GameState expected = game.state();
        expected.velocityX += changeX;
        expected.velocityY += changeY;
        expected.play = playingAfter ? PlayState::Playing : PlayState::Waiting;

        // The key is sent with its text, which varies with Shift, Ctrl and Caps Lock while the key
        // code stays the same.
        game.type(key, text, modifiers);

        // No key moves the ball, scores or takes a life.
        QCOMPARE(game.state(), expected);
        // GO! shows while the game waits.
        QCOMPARE(game.stalePixels(), QRect());
    }

    void pNeverResumes()
    {
        Game game;
        game.clickGo();
        // P only pauses: pressed again it leaves the game waiting, and Space alone resumes.
        game.key(Qt::Key_P);
        QVERIFY(game.waiting());
        game.key(Qt::Key_P);
        QVERIFY(game.waiting());
        game.key(Qt::Key_Space);
        QVERIFY(game.playing());
    }

    void pauseAndResumeLeaveTheGameAsItWas()
    {
        Game game;
        Form1 &form = game.form;
        game.clickGo();
        game.tick(10);
        const runtime::Box ball = form.shpBall.box();
        // 100 twips in from the left lies in the 0-200 band: one point, checked below as the
        // score.
        game.press(ball.left + 100, ball.top + 100);
        game.tick(3);
        const GameState atPause = game.state();
        QCOMPARE(atPause.score, 1);

        game.key(Qt::Key_P);
        QVERIFY(game.waiting());
        GameState paused = atPause;
        paused.play = PlayState::Waiting;
        QCOMPARE(game.state(), paused);
        // Fifty ticks while paused change nothing, speeds included.
        game.tick(50);
        QCOMPARE(game.state(), paused);

        game.key(Qt::Key_Space);
        QVERIFY(game.playing());
        // Resuming restores the exact state captured before the pause, with play back on.
        QCOMPARE(game.state(), atPause);

        // Play goes on from the same speeds: gravity, then the move.
        game.tick();
        // Gravity adds 4 to the vertical speed first, then the move applies the new speed, so the
        // top moves by velocityY + 4.
        QCOMPARE(form.shpBall.top(), atPause.ball.top + atPause.velocityY + 4);
    }
};

// Runs every private slot of HandsTest, with each _data slot feeding its test row by row.
QTEST_MAIN(HandsTest)
#include "tst_hands.moc"
