// The form run time on its own: counters and conversions, the clock and its
// timers, input routing, message boxes, menu items and the end of the
// program, shown with a small form of the test's own. Beside the counters,
// the game's own counters at the ends of their range.

#include "events.h"
#include "game.h"
#include "screen.h"

#include "runtime/conversions.h"
#include "runtime/form.h"
#include "runtime/image.h"
#include "runtime/keys.h"
#include "runtime/label.h"
#include "runtime/line.h"
#include "runtime/menuitem.h"
#include "runtime/messagebox.h"
#include "runtime/shape.h"
#include "runtime/timer.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The form's back colour. The picture tests turn it into a pixel value through toQColor and the
// form's palette, and count every pixel that differs from it.
constexpr runtime::Color BackColor = runtime::rgb(10, 20, 30);
// Where the form's controls stand, in twips, clear of one another.
constexpr runtime::Box LabelBox { 300, 300, 900, 450 };
// At 15 twips a pixel, as the form's client size of 3000 by 2250 twips over 200 by 150 pixels
// gives, the shape stands at 100, 80 pixels and is 40 pixels square. The setter tests move it by
// 450 twips, which is 30 pixels.
constexpr runtime::Box ShapeBox { 1500, 1200, 600, 600 };
// At 15 twips a pixel the image box is 30 pixels square at 160, 20, so a picture larger than that
// shows only its corner.
constexpr runtime::Box ImageBox { 2400, 300, 450, 450 };
// The line runs along y = 120 pixels, below the label and between the shape's bottom edge and the
// ground left for the control that dies.
constexpr float LineY = 1800;

// Declared ahead because TestForm's constructor gives the image this picture.
runtime::Picture redPicture();

// A form of 200 by 150 pixels with four timers, a label, a shape, a line,
// an image and a menu, which records the key and mouse events that reach its
// handlers.
class TestForm : public runtime::Form
{
public:
    // One call of Form_KeyDown, with the key code and the sum of the Shift (1), Ctrl (2) and Alt
    // (4) bits that the handler was given.
    struct KeyDown
    {
        int keyCode;
        int shift;
    };
    // One call of Form_MouseDown: the button code, the modifier sum, and the point in twips, not
    // pixels.
    struct MouseDown
    {
        int button;
        int shift;
        float x;
        float y;
    };

    // Client size 3000 by 2250 twips is the 200 by 150 pixels named above, which is 15 twips a
    // pixel. The mouse test bears this out: 10.1 pixels arrive as 151.5 twips.
    TestForm()
    {
        setCaption(u"Run time"_s);
        setClientSize(3000, 2250);
        setBackColor(BackColor);

        // With the clock at 64 ticks a second, each tick is 15.625 ms. Intervals of 1 and 15 ms
        // fit in one tick and 16 ms needs two. An interval of 0 never ticks, so the fourth timer
        // stays silent even when enabled.
        first.setInterval(1);
        second.setInterval(15);
        third.setInterval(16);
        fourth.setInterval(0);

        label.setCaption(u"Label"_s);
        label.setBox(LabelBox);
        label.setForeColor(runtime::White);

        shape.setBox(ShapeBox);
        shape.setFilled(true);
        shape.setFillColor(runtime::White);

        // A flat line from 20 to 80 pixels across at y = 120 pixels.
        line.setEnds(300, LineY, 1200, LineY);
        line.setBorderColor(runtime::White);

        image.setBox(ImageBox);
        // The red picture is 200 by 150 pixels. In the 30-pixel image box only its top-left corner
        // shows.
        image.setPicture(redPicture());

        // The item is a child of the menu, not of the form. The menu tests use the item and its
        // QAction.
        menu.setCaption(u"&Menu"_s);
        item.setCaption(u"&Item"_s);
    }

    // Lets the tests reach msgBox, always with the OkOnly style, and end from outside the form.
    // Both act on this form.
    void showBox(const QString &text, const QString &title) { msgBox(text, runtime::MsgBoxStyle::OkOnly, title); }
    void endProgram() { end(); }

    // Timers in stored order.
    runtime::Timer first { this };
    runtime::Timer second { this };
    runtime::Timer third { this };
    runtime::Timer fourth { this };
    // These controls are members, so they are destroyed before the Form base. That is the order
    // the control-death test describes for a form's subclass.
    runtime::Label label { this };
    runtime::Shape shape { this };
    runtime::Line line { this };
    runtime::Image image { this };
    runtime::MenuItem menu { this };
    // The item takes the menu item as its parent, so it sits under the menu rather than directly
    // on the form.
    runtime::MenuItem item { &menu };

    // Filled only by the two handlers below. The tests read the sizes to learn whether input
    // reached the form at all.
    std::vector<KeyDown> keys;
    std::vector<MouseDown> presses;

protected:
    // Each key that reaches the handler adds one record. Keys without a key code never get here,
    // as the Home and comma rows show.
    void Form_KeyDown(int keyCode, int shift) override { keys.push_back({ keyCode, shift }); }
    void Form_MouseDown(int button, int shift, float x, float y) override
    {
        presses.push_back({ button, shift, x, y });
    }
};

// A point on the label and one away from every control, in pixels.
const QPointF OnLabel(30.5, 30.25);
// At 15 twips a pixel the label covers 20 to 80 pixels across and 20 to 50 down, so this point is
// on the label as well. OnLabel arrives as 457.5, 453.75 twips.
const QPointF OnLabelElsewhere(70.75, 45.5);
// Right of the shape (100 to 140 pixels), left of the image (160 to 190) and below the line, so no
// control lies under it.
const QPointF AwayFromControls(150.5, 120.5);

// A picture of the form's size, all red, as a file.
runtime::Picture redPicture()
{
    // A static file, made and written on the first call only. Later calls find it open and load
    // the same file again. QTemporaryFile removes it when the static is destroyed at program exit.
    static QTemporaryFile file(QDir::tempPath() + u"/red-XXXXXX.png"_s);
    if (!file.isOpen()) {
        QImage red(200, 150, QImage::Format_RGB32);
        red.fill(Qt::red);
        // A failed open or save gives an empty picture instead of a file.
        if (!file.open() || !red.save(&file, "PNG"))
            return {};
        // Flushed so that the PNG bytes are on disk before fromFile reads the file by its name.
        file.flush();
    }
    return runtime::Picture::fromFile(file.fileName());
}

// Counts the paint events that a widget gets.
class PaintCounter : public QObject
{
public:
    // Watches the widget without owning it. The counter must be made after any paint it should not
    // count.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }

    int paints = 0;

protected:
    // Returns false so the paint still reaches the widget. The filter only counts.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// One tick of the game's clock for one of its timers, the others held.
void tickOnly(Game &game, runtime::Timer &timer)
{
    // Enables the given timer among tmrMove, tmrVelocity and tmrGravity and disables the other
    // two, then calls game.tick once. A row's handler therefore sees one timer's effect alone.
    Form1 &form = game.form;
    for (runtime::Timer *each : { &form.tmrMove, &form.tmrVelocity, &form.tmrGravity })
        each->setEnabled(each == &timer);
    game.tick();
}

// Lets the message loop run for a while, as the program's would. It spins by
// hand: once a form has ended the program, QEventLoop::exec returns at once.
void runMessageLoop(int milliseconds)
{
    // A precise single-shot timer marks the end. Its own timeout is an event, so the
    // WaitForMoreEvents wait below always wakes by the deadline, even when nothing else happens.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    deadline.start(milliseconds);
    while (deadline.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace

// Each private slot is one test. A slot ending in _data gives the rows that its namesake fetches
// with QFETCH.
class RuntimeTest : public QObject
{
    Q_OBJECT

private slots:
    // Integer holds -32768 to 32767. Any result past either end stops at that end. For example,
    // 32760 + 50 = 32810 gives 32767, while 32717 + 50 lands on 32767 exactly.
    void integerStopsAtTheEndsOfItsRange_data()
    {
        QTest::addColumn<qlonglong>("start");
        QTest::addColumn<qlonglong>("step");
        QTest::addColumn<int>("expected");

        QTest::newRow("one past the top") << 32767LL << 1LL << 32767;
        QTest::newRow("one past the bottom") << -32768LL << -1LL << -32768;
        QTest::newRow("far past the top") << 32760LL << 50LL << 32767;
        QTest::newRow("far past the bottom") << -32700LL << -100LL << -32768;
        // A step of 0 tests construction alone: building from 100000 already stops at 32767.
        QTest::newRow("made from 100000") << 100000LL << 0LL << 32767;
        QTest::newRow("made from -100000") << -100000LL << 0LL << -32768;
        QTest::newRow("up to the top exactly") << 32717LL << 50LL << 32767;
        QTest::newRow("back from the top") << 32767LL << -50LL << 32717;
        QTest::newRow("across zero") << -5LL << 3LL << -2;
        QTest::newRow("a life lost") << 10LL << -1LL << 9;
    }

    // Each row is run twice, once with += step and once with -= -step, so both operators must stop
    // at the same end.
    void integerStopsAtTheEndsOfItsRange()
    {
        QFETCH(qlonglong, start);
        QFETCH(qlonglong, step);
        QFETCH(int, expected);

        runtime::Integer added(start);
        added += step;
        QCOMPARE(int(added), expected);

        runtime::Integer subtracted(start);
        subtracted -= -step;
        QCOMPARE(int(subtracted), expected);
    }

    // A row names a Form1 counter through a pointer to member, a start value near an end, a
    // capture-free lambda that calls the game's code, and the value expected after it.
    void gameCountersStopAtTheEndsOfTheirRange_data()
    {
        using Counter = runtime::Integer Form1::*;
        using Handler = void (*)(Game &);
        QTest::addColumn<Counter>("counter");
        QTest::addColumn<int>("start");
        QTest::addColumn<Handler>("handler");
        QTest::addColumn<int>("end");

        // Each handler with the ball where it acts: the walls with springy
        // walls, the presses with the ball standing at 3000, 3000.
        const Handler gravity = [](Game &game) { tickOnly(game, game.form.tmrVelocity); };
        // The menu action switches on the springy walls. Then the ball is placed at left 9500 and
        // only tmrGravity ticks.
        const Handler rightWall = [](Game &game) {
            game.form.mnuOptionsWallsSpring.action()->trigger();
            game.form.shpBall.setLeft(9500);
            tickOnly(game, game.form.tmrGravity);
        };
        const Handler leftWall = [](Game &game) {
            game.form.mnuOptionsWallsSpring.action()->trigger();
            game.form.shpBall.setLeft(1000);
            tickOnly(game, game.form.tmrGravity);
        };
        // The last argument marks the press as an auto-repeat, as a held key sends. The event goes
        // straight to the client area.
        const Handler heldW = [](Game &game) {
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, u"w"_s, true);
            QApplication::sendEvent(game.form.clientArea(), &repeat);
        };
        const Handler keyS = [](Game &game) { game.type(Qt::Key_S, u"s"_s); };
        const Handler keyD = [](Game &game) { game.type(Qt::Key_D, u"d"_s); };
        const Handler keyA = [](Game &game) { game.type(Qt::Key_A, u"a"_s); };
        const Handler leftEdge = [](Game &game) {
            // The ball is set at 3000, 3000. The press at y 3400 lands 0, 487 or 975 twips right
            // of the ball's left edge.
            game.form.shpBall.setBox({ 3000, 3000, BallWidth, BallHeight });
            game.press(3000, 3400);
        };
        const Handler middle = [](Game &game) {
            game.form.shpBall.setBox({ 3000, 3000, BallWidth, BallHeight });
            game.press(3000 + 487, 3400);
        };
        const Handler rightEdge = [](Game &game) {
            game.form.shpBall.setBox({ 3000, 3000, BallWidth, BallHeight });
            game.press(3000 + 975, 3400);
        };

        // Each row starts near one end of the counter's range, so that one run of the handler
        // would carry the value past it.
        QTest::newRow("VelocityY, gravity") << &Form1::VelocityY << 32765 << gravity << 32767;
        QTest::newRow("VelocityY, W held down") << &Form1::VelocityY << -32740 << heldW << -32768;
        QTest::newRow("VelocityY, S") << &Form1::VelocityY << 32740 << keyS << 32767;
        QTest::newRow("VelocityX, springy right wall") << &Form1::VelocityX << -32760 << rightWall << -32768;
        QTest::newRow("VelocityX, springy left wall") << &Form1::VelocityX << 32760 << leftWall << 32767;
        QTest::newRow("VelocityX, D") << &Form1::VelocityX << 32740 << keyD << 32767;
        QTest::newRow("VelocityX, A") << &Form1::VelocityX << -32740 << keyA << -32768;
        QTest::newRow("VelocityX, left edge of the ball") << &Form1::VelocityX << 32700 << leftEdge << 32767;
        QTest::newRow("VelocityX, right edge of the ball") << &Form1::VelocityX << -32700 << rightEdge << -32768;
        // Thrown right, it stops at the end; thrown left, it comes back by 100.
        QTest::newRow("VelocityX, middle band of the ball") << &Form1::VelocityX << 32700 << middle << 32667;
        // The score rises by at least one from 32766 and must stop at 32767.
        QTest::newRow("Score, middle band of the ball") << &Form1::Score << 32766 << middle << 32767;
    }

    void gameCountersStopAtTheEndsOfTheirRange()
    {
        using Counter = runtime::Integer Form1::*;
        using Handler = void (*)(Game &);
        QFETCH(Counter, counter);
        QFETCH(int, start);
        QFETCH(Handler, handler);
        QFETCH(int, end);

        // The game is started with clickGo before the counter gets its start value. The handler
        // then runs twice on that value.
        Game game;
        Form1 &form = game.form;
        game.clickGo();
        form.*counter = start;

        // At the end, and there again when the handler runs again.
        for (int run = 1; run <= 2; ++run) {
            handler(game);
            QCOMPARE(int(form.*counter), end);
            // The game goes on, its labels showing the counters.
            QVERIFY(!form.lblGo.visible());
            QVERIFY(game.boxes.empty());
            // The Integer counters turn into int for QString::number, so the captions must show
            // plain decimals such as 32767.
            QCOMPARE(form.lblScore1.caption(), QString::number(form.Score));
            QCOMPARE(form.lblLives1.caption(), QString::number(form.Lives));
        }
    }

    // Rounds to the nearest whole number, with halves going to the even neighbour: 2.5 gives 2,
    // 3.5 gives 4 and -2.5 gives -2. It then stops at -32768 or 32767. The infinities go to those
    // ends and NaN gives 0.
    void toIntegerTakesTheNearestWholeNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");

        QTest::newRow("-3.2") << -3.2 << -3;
        QTest::newRow("-4.8") << -4.8 << -5;
        QTest::newRow("2.4") << 2.4 << 2;
        QTest::newRow("-80.8") << -80.8 << -81;
        QTest::newRow("tie 0.5 to even") << 0.5 << 0;
        QTest::newRow("tie 2.5 to even") << 2.5 << 2;
        QTest::newRow("tie 3.5 to even") << 3.5 << 4;
        QTest::newRow("tie -2.5 to even") << -2.5 << -2;
        QTest::newRow("top of the range") << 32767.4 << 32767;
        QTest::newRow("beyond the top") << 40000.0 << 32767;
        QTest::newRow("beyond the bottom") << -40000.0 << -32768;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 32767;
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << -32768;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
    }

    void toIntegerTakesTheNearestWholeNumber()
    {
        QFETCH(double, value);
        QFETCH(int, expected);
        QCOMPARE(int(runtime::toInteger(value)), expected);
    }

    // Plain decimal, with a minus sign only for negatives and no padding: 10 gives "10" and -32768
    // gives "-32768".
    void toTextIsPlainDecimal_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("expected");

        QTest::newRow("zero") << 0 << u"0"_s;
        QTest::newRow("ten") << 10 << u"10"_s;
        QTest::newRow("negative") << -5 << u"-5"_s;
        QTest::newRow("top") << 32767 << u"32767"_s;
        QTest::newRow("bottom") << -32768 << u"-32768"_s;
    }

    void toTextIsPlainDecimal()
    {
        QFETCH(int, value);
        QFETCH(QString, expected);
        QCOMPARE(runtime::toText(value), expected);
    }

    void timersTickAtTheirIntervalsInWholeClockTicks()
    {
        TestForm form;
        // Manual clock: no time passes except through advance, so the counts are exact.
        form.clock().setManual(true);
        QSignalSpy first(&form.first, &runtime::Timer::tick);
        QSignalSpy second(&form.second, &runtime::Timer::tick);
        QSignalSpy third(&form.third, &runtime::Timer::tick);
        QSignalSpy fourth(&form.fourth, &runtime::Timer::tick);
        // All four timers are enabled, the 0 ms one too, to show that it still never ticks.
        for (runtime::Timer *timer : { &form.first, &form.second, &form.third, &form.fourth })
            timer->setEnabled(true);

        // One second: 1 and 15 ms round up to one clock tick, 16 ms to two.
        form.clock().advance(runtime::Clock::TicksPerSecond);

        // 64 clock ticks in one second. The 1 and 15 ms timers tick on each one. The 16 ms timer
        // ticks on every second one, giving 32.
        QCOMPARE(first.count(), 64);
        QCOMPARE(second.count(), 64);
        QCOMPARE(third.count(), 32);
        QCOMPARE(fourth.count(), 0);
    }

    void timersDueTogetherTickInStoredOrder()
    {
        TestForm form;
        // Manual clock, so the order within each tick can be seen.
        form.clock().setManual(true);
        QStringList ticks;
        connect(&form.first, &runtime::Timer::tick, this, [&] { ticks << u"1 ms"_s; });
        connect(&form.second, &runtime::Timer::tick, this, [&] { ticks << u"15 ms"_s; });
        connect(&form.third, &runtime::Timer::tick, this, [&] { ticks << u"16 ms"_s; });

        // Switched on last to first: the stored order still decides.
        form.third.setEnabled(true);
        form.second.setEnabled(true);
        form.first.setEnabled(true);
        // Clock tick 1 wakes the 1 and 15 ms timers. Clock tick 2 wakes those two again and then
        // the 16 ms timer, which gives the five entries below.
        form.clock().advance(2);

        QCOMPARE(ticks, QStringList({ u"1 ms"_s, u"15 ms"_s, u"1 ms"_s, u"15 ms"_s, u"16 ms"_s }));
    }

    void timerSwitchedOffEarlierInTheSameClockTickDoesNotTick()
    {
        TestForm form;
        form.clock().setManual(true);
        QSignalSpy second(&form.second, &runtime::Timer::tick);
        // The first timer comes before the second in the stored order. Its handler switches the
        // second off within the same clock tick, before the second's turn comes.
        connect(&form.first, &runtime::Timer::tick, this, [&] { form.second.setEnabled(false); });
        form.first.setEnabled(true);
        form.second.setEnabled(true);

        // Over three clock ticks the second timer never gets a tick, not even on the first one.
        form.clock().advance(3);

        QCOMPARE(second.count(), 0);
    }

    void heldClockDropsItsTicks()
    {
        TestForm form;
        form.clock().setManual(true);
        QSignalSpy first(&form.first, &runtime::Timer::tick);
        form.first.setEnabled(true);

        // Two holds need two releases. After the first release the clock is still held.
        form.clock().hold();
        form.clock().hold();
        form.clock().advance(10);
        // The 20 ticks advanced while held are dropped, not queued up.
        form.clock().release();
        QVERIFY(form.clock().isHeld());
        form.clock().advance(10);
        QCOMPARE(first.count(), 0);

        // Dropped, not delivered late.
        form.clock().release();
        QVERIFY(!form.clock().isHeld());
        // Only the 2 ticks advanced after the last release arrive, not 22.
        form.clock().advance(2);
        QCOMPARE(first.count(), 2);
    }

    void stoppedClockNeverTicksAgain()
    {
        TestForm form;
        form.clock().setManual(true);
        QSignalSpy first(&form.first, &runtime::Timer::tick);
        QSignalSpy second(&form.second, &runtime::Timer::tick);
        form.first.setEnabled(true);
        form.clock().advance(1);
        QCOMPARE(first.count(), 1);

        // After stop, advancing does nothing, and a timer enabled later is not woken either.
        form.clock().stop();
        form.second.setEnabled(true);
        form.clock().advance(10);

        QCOMPARE(first.count(), 1);
        QCOMPARE(second.count(), 0);
    }

    void realClockRunsOnlyWhileATimerIsOn()
    {
        TestForm form;
        runtime::Clock &clock = form.clock();
        // With no timer enabled the real clock does not run.
        QVERIFY(!clock.isRunning());

        form.second.setEnabled(true);
        QVERIFY(clock.isRunning());
        form.first.setEnabled(true);
        // Disabling one timer while another is still on leaves the clock running.
        form.second.setEnabled(false);
        QVERIFY(clock.isRunning());

        // With every timer off it wakes nobody.
        form.first.setEnabled(false);
        QVERIFY(!clock.isRunning());

        form.first.setEnabled(true);
        QVERIFY(clock.isRunning());
        // stop ends it for good. Enabling a timer afterwards does not start it again.
        clock.stop();
        QVERIFY(!clock.isRunning());
        form.second.setEnabled(true);
        QVERIFY(!clock.isRunning());
    }

    void realClockKeepsItsSchedule_data()
    {
        QTest::addColumn<int>("busy"); // ms that the first tick keeps the thread busy
        QTest::addColumn<int>("most");

        // 32 in half a second.
        QTest::newRow("sixty-four a second") << 0 << 34;
        // The first tick keeps the thread busy for about ten clock ticks. Made
        // up, the ticks missed meanwhile would bring the count back to 32.
        QTest::newRow("ticks missed while busy are dropped") << 150 << 27;
    }

    void realClockKeepsItsSchedule()
    {
        QFETCH(int, busy);
        QFETCH(int, most);

        TestForm form;
        QElapsedTimer elapsed;
        std::vector<qint64> ticks;
        // Each tick records its time in nanoseconds since elapsed started. Only the first tick
        // blocks the thread, and only when busy is above zero.
        connect(&form.second, &runtime::Timer::tick, this, [&] {
            ticks.push_back(elapsed.nsecsElapsed());
            if (ticks.size() == 1 && busy > 0)
                QThread::msleep(busy);
        });
        // A busy machine holds the thread back and the clock misses ticks,
        // as it should. So it is judged beside a plain timer a little slower
        // than it, which runs in the same loop and is held back alike.
        QTimer beside;
        beside.setTimerType(Qt::PreciseTimer);
        int besideTicks = 0;
        connect(&beside, &QTimer::timeout, this, [&] { ++besideTicks; });

        // The stopwatch starts before the timer is enabled, so the tick times count from when the
        // clock was switched on.
        elapsed.start();
        form.second.setEnabled(true);
        beside.start(16);
        // Spins the loop by hand, as runMessageLoop explains, instead of calling exec.
        runMessageLoop(500);
        // Switched off before the counts are read, so no tick can add to them.
        form.second.setEnabled(false);

        const QString counts = u"%1 ticks, %2 of a 16 ms timer"_s.arg(ticks.size()).arg(besideTicks);
        QVERIFY2(qsizetype(ticks.size()) <= most, qPrintable(counts));
        // The clock may fall behind the plain 16 ms timer by at most two ticks. Both run in the
        // same loop, so a slow machine holds both back alike.
        QVERIFY2(qsizetype(ticks.size()) >= besideTicks - 2, qPrintable(counts));
        // An empty string means scheduleFault found every tick on time and no bunching.
        QCOMPARE(scheduleFault(ticks), QString());
    }

    void keysReachKeyDownAsKeyCodes_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        // The key code is the upper-case letter or digit code whatever the text is: a and A both
        // give 65 and 5 gives 53. shift is the sum of Shift 1, Ctrl 2 and Alt 4, so Shift+Ctrl+Alt
        // gives 7.
        QTest::addColumn<int>("keyCode"); // 0: the handler hears nothing
        QTest::addColumn<int>("shift");

        const Qt::KeyboardModifiers none;
        QTest::newRow("space bar") << Qt::Key_Space << u" "_s << none << 32 << 0;
        QTest::newRow("a") << Qt::Key_A << u"a"_s << none << 65 << 0;
        QTest::newRow("Shift+a") << Qt::Key_A << u"A"_s << Qt::KeyboardModifiers(Qt::ShiftModifier) << 65 << 1;
        // The Caps Lock rows change only the text. The key code and the shift value still come
        // from the key and the modifiers alone.
        QTest::newRow("a with Caps Lock") << Qt::Key_A << u"A"_s << none << 65 << 0;
        QTest::newRow("Shift+a with Caps Lock") << Qt::Key_A << u"a"_s << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                                << 65 << 1;
        QTest::newRow("Ctrl+p") << Qt::Key_P << u"\x10"_s << Qt::KeyboardModifiers(Qt::ControlModifier) << 80
                                << 2;
        QTest::newRow("Alt+w") << Qt::Key_W << u"w"_s << Qt::KeyboardModifiers(Qt::AltModifier) << 87 << 4;
        QTest::newRow("Shift+Ctrl+Alt+d")
            << Qt::Key_D << u"D"_s << (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier) << 68 << 7;
        QTest::newRow("digit 5") << Qt::Key_5 << u"5"_s << none << 53 << 0;
        // Home and comma reach no KeyDown handler, which the zero key code marks.
        QTest::newRow("Home") << Qt::Key_Home << QString() << none << 0 << 0;
        QTest::newRow("comma") << Qt::Key_Comma << u","_s << none << 0 << 0;
    }

    void keysReachKeyDownAsKeyCodes()
    {
        QFETCH(Qt::Key, key);
        QFETCH(QString, text);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, keyCode);
        QFETCH(int, shift);

        TestForm form;
        form.show();
        typeKey(form.clientArea(), key, text, modifiers);

        // Some keys must not reach the handler: no record at all may appear.
        if (keyCode == 0) {
            QCOMPARE(form.keys.size(), 0u);
            return;
        }
        QCOMPARE(form.keys.size(), 1u);
        QCOMPARE(form.keys[0].keyCode, keyCode);
        QCOMPARE(form.keys[0].shift, shift);
    }

    void mousePressesReachMouseDownInTwips_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QPointF>("pixels");
        QTest::addColumn<int>("buttonCode");
        QTest::addColumn<int>("shift");
        // Pixels times 15 give twips: 10.1 and 140.7 give 151.5 and 2110.5, and 199.5 and 0.2 give
        // 2992.5 and 3.0. Button codes are left 1, right 2 and middle 4. Ctrl+Alt gives 2 + 4 = 6.
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");

        const Qt::KeyboardModifiers none;
        QTest::newRow("left") << Qt::LeftButton << none << QPointF(10.1, 140.7) << 1 << 0 << 151.5f << 2110.5f;
        QTest::newRow("right with Shift") << Qt::RightButton << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                          << QPointF(199.5, 0.2) << 2 << 1 << 2992.5f << 3.0f;
        QTest::newRow("middle with Ctrl+Alt") << Qt::MiddleButton << (Qt::ControlModifier | Qt::AltModifier)
                                              << QPointF(0, 0) << 4 << 6 << 0.0f << 0.0f;
        // A press over a label still reaches the form's MouseDown, with either button.
        QTest::newRow("left over the label") << Qt::LeftButton << none << OnLabel << 1 << 0 << 457.5f << 453.75f;
        QTest::newRow("right over the label") << Qt::RightButton << none << OnLabel << 2 << 0 << 457.5f << 453.75f;
    }

    void mousePressesReachMouseDownInTwips()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QPointF, pixels);
        QFETCH(int, buttonCode);
        QFETCH(int, shift);
        QFETCH(float, x);
        QFETCH(float, y);

        TestForm form;
        form.show();
        sendMouse(form.clientArea(), QEvent::MouseButtonPress, pixels, button, modifiers);
        QCOMPARE(form.presses.size(), 1u);
        // The release adds no record: only the press counts.
        sendMouse(form.clientArea(), QEvent::MouseButtonRelease, pixels, button, modifiers);
        QCOMPARE(form.presses.size(), 1u);

        const TestForm::MouseDown &press = form.presses[0];
        QCOMPARE(press.button, buttonCode);
        QCOMPARE(press.shift, shift);
        QCOMPARE(press.x, x);
        QCOMPARE(press.y, y);
    }

    void labelClickIsAWholeLeftClickOnTheVisibleLabel_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPointF>("pressed");
        QTest::addColumn<QPointF>("released");
        QTest::addColumn<bool>("clicked");

        // A click needs a visible label, the left button, and both the press and the release on
        // the label. The release may be elsewhere on it, but not off it.
        QTest::newRow("left on the label") << true << Qt::LeftButton << OnLabel << OnLabel << true;
        QTest::newRow("released elsewhere on it") << true << Qt::LeftButton << OnLabel << OnLabelElsewhere << true;
        QTest::newRow("hidden") << false << Qt::LeftButton << OnLabel << OnLabel << false;
        QTest::newRow("right button") << true << Qt::RightButton << OnLabel << OnLabel << false;
        QTest::newRow("released outside") << true << Qt::LeftButton << OnLabel << AwayFromControls << false;
        QTest::newRow("pressed outside") << true << Qt::LeftButton << AwayFromControls << OnLabel << false;
    }

    void labelClickIsAWholeLeftClickOnTheVisibleLabel()
    {
        QFETCH(bool, visible);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPointF, pressed);
        QFETCH(QPointF, released);
        QFETCH(bool, clicked);

        TestForm form;
        form.label.setVisible(visible);
        form.show();
        QSignalSpy clicks(&form.label, &runtime::Label::click);

        // The press alone never clicks. The click comes only with the release.
        sendMouse(form.clientArea(), QEvent::MouseButtonPress, pressed, button);
        QCOMPARE(clicks.count(), 0);
        sendMouse(form.clientArea(), QEvent::MouseButtonRelease, released, button);

        QCOMPARE(clicks.count(), clicked ? 1 : 0);
        // The press reaches MouseDown all the same.
        QCOMPARE(form.presses.size(), 1u);
    }

    void messageBoxHoldsTheClockAndInput()
    {
        TestForm form;
        form.clock().setManual(true);
        form.show();
        form.first.setEnabled(true);
        QSignalSpy ticks(&form.first, &runtime::Timer::tick);
        QSignalSpy clicks(&form.label, &runtime::Label::click);

        std::vector<runtime::MessageBoxRequest> shown;
        QWidget *parent = nullptr;
        bool heldWhileOpen = false;
        qsizetype ticksWhileOpen = -1;
        // The presenter stands in for the box and runs while the box would be open. Inside it the
        // test advances the clock five ticks and sends a key and a click on the label, none of
        // which may reach the form.
        const PresenterInPlace presenter([&](const runtime::MessageBoxRequest &box, QWidget *owner) {
            shown.push_back(box);
            parent = owner;
            heldWhileOpen = form.clock().isHeld();
            form.clock().advance(5);
            ticksWhileOpen = ticks.count();
            typeKey(form.clientArea(), Qt::Key_Space, u" "_s);
            click(form.clientArea(), OnLabel);
        });

        // showBox returns only after the presenter has run, so everything it recorded can be
        // checked at once.
        form.showBox(u"The text"_s, u"The title"_s);

        QCOMPARE(shown.size(), 1u);
        QCOMPARE(shown[0].text, u"The text"_s);
        QCOMPARE(shown[0].title, u"The title"_s);
        QCOMPARE(shown[0].style, runtime::MsgBoxStyle::OkOnly);
        // The box's owner is the form that asked for it.
        QCOMPARE(parent, &form);
        QVERIFY(heldWhileOpen);
        QCOMPARE(ticksWhileOpen, 0);
        QCOMPARE(form.keys.size(), 0u);
        QCOMPARE(form.presses.size(), 0u);
        QCOMPARE(clicks.count(), 0);

        // Once it is closed, ticks and input come again.
        QVERIFY(!form.clock().isHeld());
        form.clock().advance(3);
        // Only the 3 ticks after the box closed arrive. The 5 advanced while it was open were
        // dropped.
        QCOMPARE(ticks.count(), 3);
        typeKey(form.clientArea(), Qt::Key_Space, u" "_s);
        QCOMPARE(form.keys.size(), 1u);
    }

    // The box that a player sees when no test stands in for it. It comes
    // before the end of the program below: from then on every event loop,
    // the box's too, returns at once.
    void realBoxShowsItsStyle()
    {
        TestForm form;
        form.show();
        QString text;
        QString title;
        QWidget *parent = nullptr;
        // Starts as Critical, so a box that never gets read fails the NoIcon check instead of
        // passing by default.
        QMessageBox::Icon icon = QMessageBox::Critical;
        QList<QMessageBox::StandardButton> buttons;
        // Read while the box is open, then closed with OK, or else closed at
        // all, so that the test goes on.
        QTimer answer;
        answer.setSingleShot(true);
        connect(&answer, &QTimer::timeout, this, [&] {
            // The timer fires inside the box's own event loop, where the box is the active modal
            // widget.
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            text = box->text();
            title = box->windowTitle();
            parent = box->parentWidget();
            icon = box->icon();
            for (QAbstractButton *button : box->buttons())
                buttons << box->standardButton(button);
            // Closed with OK where the box has it, or with done(0) otherwise, so that showBox
            // returns in any case.
            if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->done(0);
        });
        // A 0 ms timer started before showBox. showBox does not return until the box closes, so
        // the timeout comes while the box is open.
        answer.start(0);

        form.showBox(u"The text"_s, u"The title"_s);

        QCOMPARE(text, u"The text"_s);
        QCOMPARE(title, u"The title"_s);
        QCOMPARE(parent, &form);
        // OkOnly: one OK button, no icon.
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(buttons, QList<QMessageBox::StandardButton>({ QMessageBox::Ok }));
    }

    void setMessageBoxPresenterReturnsTheOneInPlace()
    {
        QStringList heard;
        const auto presenterNamed = [&](const QString &name) {
            // The name is captured by value because the parameter dies when presenterNamed
            // returns. heard is captured by reference and outlives every call.
            return [&heard, name](const runtime::MessageBoxRequest &box, QWidget *) { heard << name + box.text; };
        };

        // setMessageBoxPresenter returns the presenter it replaces. The first call returns an
        // empty one, which stands for the real boxes.
        runtime::MessageBoxPresenter real = runtime::setMessageBoxPresenter(presenterNamed(u"a: "_s));
        QVERIFY(!real); // the real boxes
        runtime::MessageBoxPresenter a = runtime::setMessageBoxPresenter(presenterNamed(u"b: "_s));
        // Goes to the presenter now in place, the second one, which prints "b: one".
        runtime::presentMessageBox({ u"one"_s, u"title"_s }, nullptr);
        // Putting the real boxes back returns the second presenter and leaves the real boxes for
        // the tests that come later.
        runtime::MessageBoxPresenter b = runtime::setMessageBoxPresenter(std::move(real));

        QVERIFY(a && b);
        // Presenters that were handed back still work when called directly.
        a({ u"two"_s, u"title"_s }, nullptr);
        b({ u"three"_s, u"title"_s }, nullptr);
        QCOMPARE(heard, QStringList({ u"b: one"_s, u"a: two"_s, u"b: three"_s }));
    }

    // Each row gives the values passed to setChecked in turn, and the mark expected after the last
    // one.
    void menuItemKeepsTheMarkSetLast_data()
    {
        QTest::addColumn<QList<bool>>("settings");
        QTest::addColumn<bool>("checked");
        QTest::newRow("never set") << QList<bool> {} << false;
        QTest::newRow("checked") << QList<bool> { true } << true;
        QTest::newRow("unchecked") << QList<bool> { false } << false;
        QTest::newRow("checked, then cleared") << QList<bool> { true, false } << false;
    }

    void menuItemKeepsTheMarkSetLast()
    {
        QFETCH(QList<bool>, settings);
        QFETCH(bool, checked);

        TestForm form;
        for (const bool setting : settings)
            form.item.setChecked(setting);
        QSignalSpy clicks(&form.item, &runtime::MenuItem::click);

        // As set, and again after each choice of the item.
        for (int i = 0; i <= 2; ++i) {
            if (i > 0)
                form.item.action()->trigger();
            QCOMPARE(clicks.count(), i);
            QCOMPARE(form.item.checked(), checked);
            QCOMPARE(form.item.action()->isChecked(), checked);
            // An item without its mark shows no empty box either.
            QCOMPARE(form.item.action()->isCheckable(), checked);
        }
    }

    void badPictureLeavesTheBackColour_data()
    {
        QTest::addColumn<bool>("missing");
        QTest::newRow("missing file") << true;
        QTest::newRow("garbage bytes") << false;
    }

    void badPictureLeavesTheBackColour()
    {
        QFETCH(bool, missing);

        QTemporaryFile garbage(QDir::tempPath() + u"/picture-XXXXXX.jpg"_s);
        QString path = u"/nonexistent/picture.jpg"_s;
        if (!missing) {
            QVERIFY(garbage.open());
            // A fixed seed gives the same 4096 bytes every run, so a failure can be repeated.
            QRandomGenerator random(64);
            QByteArray bytes(4096, Qt::Uninitialized);
            for (char &byte : bytes)
                byte = char(random.bounded(256));
            garbage.write(bytes);
            garbage.close();
            path = garbage.fileName();
        }

        TestForm form;
        // Both a missing file and a file that is not a picture must leave the form drawing its
        // back colour.
        form.setPicture(runtime::Picture::fromFile(path));
        form.show();
        const QImage shown = shownOnScreen(form.clientArea());

        QCOMPARE(shown.size(), QSize(200, 150));
        QRegion controls;
        // The controls' areas are left out of the count. Every pixel outside them must be the back
        // colour.
        for (const runtime::DrawnControl *control : form.clientArea()->controls())
            controls += control->area();
        const QRgb back = runtime::toQColor(BackColor, form.palette()).rgb();
        QCOMPARE(countPixels(shown, shown.rect(), otherThan(back), controls), 0);
    }

    void settersShowTheirChangeAtOnce_data()
    {
        using Setter = void (*)(TestForm &);
        // Runs before show, so that a change which undoes it shows against a first frame that
        // already has it set.
        QTest::addColumn<Setter>("before"); // made before the first frame
        QTest::addColumn<Setter>("change");

        const Setter nothing = [](TestForm &) {};
        QTest::newRow("caption") << nothing << Setter([](TestForm &form) { form.label.setCaption(u"Other"_s); });
        QTest::newRow("label hidden") << nothing << Setter([](TestForm &form) { form.label.setVisible(false); });
        QTest::newRow("label shown") << Setter([](TestForm &form) { form.label.setVisible(false); })
                                     << Setter([](TestForm &form) { form.label.setVisible(true); });
        QTest::newRow("shape moved sideways")
            << nothing << Setter([](TestForm &form) { form.shape.setLeft(ShapeBox.left + 450); });
        QTest::newRow("shape moved down")
            << nothing << Setter([](TestForm &form) { form.shape.setTop(ShapeBox.top + 450); });
        QTest::newRow("shape fill") << nothing
                                    << Setter([](TestForm &form) { form.shape.setFillColor(runtime::Black); });
        QTest::newRow("shape border")
            << nothing << Setter([](TestForm &form) { form.shape.setBorderColor(runtime::rgb(255, 0, 0)); });
        QTest::newRow("picture") << nothing << Setter([](TestForm &form) { form.setPicture(redPicture()); });
        QTest::newRow("back colour")
            << nothing << Setter([](TestForm &form) { form.setBackColor(runtime::rgb(0, 90, 0)); });

        QTest::newRow("label moved") << nothing << Setter([](TestForm &form) {
            form.label.setBox({ LabelBox.left + 150, LabelBox.top + 600, LabelBox.width, LabelBox.height });
        });
        QTest::newRow("label font") << nothing << Setter([](TestForm &form) {
            // A font different from the label's usual one, given by name, size and charset.
            form.label.setFont({ .name = u"Terminal"_s, .size = 18, .charset = 255 });
        });
        QTest::newRow("label colour")
            << nothing << Setter([](TestForm &form) { form.label.setForeColor(runtime::rgb(255, 0, 0)); });
        // The label's back is hidden before the first frame and shown again by the change.
        QTest::newRow("label back shown")
            << Setter([](TestForm &form) { form.label.setTransparent(true); })
            << Setter([](TestForm &form) { form.label.setTransparent(false); });
        QTest::newRow("label back hidden")
            << nothing << Setter([](TestForm &form) { form.label.setTransparent(true); });

        QTest::newRow("line moved")
            << nothing << Setter([](TestForm &form) { form.line.setEnds(600, LineY + 150, 600, LineY - 600); });
        QTest::newRow("line colour")
            << nothing << Setter([](TestForm &form) { form.line.setBorderColor(runtime::rgb(255, 0, 0)); });
        QTest::newRow("line hidden") << nothing << Setter([](TestForm &form) { form.line.setVisible(false); });

        QTest::newRow("image moved") << nothing << Setter([](TestForm &form) {
            form.image.setBox({ ImageBox.left - 150, ImageBox.top + 900, ImageBox.width, ImageBox.height });
        });
        QTest::newRow("image border") << nothing << Setter([](TestForm &form) { form.image.setBordered(true); });
        // The image starts with no picture, so the red picture the change gives it is new.
        QTest::newRow("image picture") << Setter([](TestForm &form) { form.image.setPicture({}); })
                                       << Setter([](TestForm &form) { form.image.setPicture(redPicture()); });
        QTest::newRow("image hidden") << nothing << Setter([](TestForm &form) { form.image.setVisible(false); });

        QTest::newRow("shape unfilled") << nothing << Setter([](TestForm &form) { form.shape.setFilled(false); });
        QTest::newRow("shape hidden") << nothing << Setter([](TestForm &form) { form.shape.setVisible(false); });
        QTest::newRow("shape resized") << nothing << Setter([](TestForm &form) {
            form.shape.setBox({ ShapeBox.left, ShapeBox.top, ShapeBox.width + 300, ShapeBox.height + 300 });
        });
    }

    // What a setter changes shows in the next frame, with no other repaint.
    void settersShowTheirChangeAtOnce()
    {
        using Setter = void (*)(TestForm &);
        QFETCH(Setter, before);
        QFETCH(Setter, change);

        TestForm form;
        before(form);
        form.show();
        // The frame before the change, kept so the next frame can be compared against it.
        const QImage first = shownOnScreen(form.clientArea());

        change(form);

        QVERIFY(shownOnScreen(form.clientArea()) != first);
        // stalePixels must find nothing: no part of the frame shows what was there before the
        // change.
        QCOMPARE(stalePixels(form.clientArea()), QRect());
    }

    void imageShowsThePicturesCornerUnstretched_data()
    {
        QTest::addColumn<QSize>("size");
        // The 200 by 150 picture is cut down to the 30-pixel box. The 20 by 10 picture covers only
        // the top-left of the box.
        QTest::newRow("larger than the box") << QSize(200, 150);
        QTest::newRow("smaller than the box") << QSize(20, 10);
    }

    void imageShowsThePicturesCornerUnstretched()
    {
        QFETCH(QSize, size);

        // Green as far as the box reaches, blue beyond it.
        const QRgb green = qRgb(0, 255, 0);
        const QRgb blue = qRgb(0, 0, 255);
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(blue);
        {
            QPainter painter(&picture);
            // ImageBox in pixels is 30 by 30. The green covers that much of the picture from its
            // top-left corner.
            painter.fillRect(QRect(QPoint(0, 0), ImageBox.inPixels().size().toSize()), QColor(green));
        }
        QTemporaryFile file(QDir::tempPath() + u"/picture-XXXXXX.png"_s);
        QVERIFY(file.open() && picture.save(&file, "PNG"));
        file.close();

        TestForm form;
        form.image.setPicture(runtime::Picture::fromFile(file.fileName()));
        form.show();
        const QImage shown = shownOnScreen(form.clientArea());

        const QRect box = pixelsOf(shown, ImageBox);
        // The corner is the picture's size bounded by the box: 30 by 30 for the large picture and
        // 20 by 10 for the small one.
        const QRect corner(box.topLeft(), size.boundedTo(box.size()));
        const QRgb back = runtime::toQColor(BackColor, form.palette()).rgb();
        QCOMPARE(countPixels(shown, corner, otherThan(green)), 0);
        // The rest of the box shows the back colour. For the large picture that rest is empty.
        QCOMPARE(countPixels(shown, box, otherThan(back), corner), 0);
        // A stretched or shifted picture would bring blue into view. Blue lies only beyond the
        // green, so it must appear nowhere on the screen.
        QCOMPARE(countPixels(shown, shown.rect(), [blue](QRgb pixel) { return pixel == blue; }), 0);
    }

    void shapeSetToWhatItHasPaintsNothing_data()
    {
        using Setter = void (*)(TestForm &);
        // Each row sets a shape property to the value it already has, as the constructor left it.
        QTest::addColumn<Setter>("again");

        QTest::newRow("fill") << Setter([](TestForm &form) { form.shape.setFillColor(runtime::White); });
        QTest::newRow("border") << Setter([](TestForm &form) {
            form.shape.setBorderColor(runtime::systemColor(runtime::SystemColor::WindowText));
        });
        QTest::newRow("filled") << Setter([](TestForm &form) { form.shape.setFilled(true); });
        QTest::newRow("place") << Setter([](TestForm &form) { form.shape.setLeft(ShapeBox.left); });
    }

    void shapeSetToWhatItHasPaintsNothing()
    {
        using Setter = void (*)(TestForm &);
        QFETCH(Setter, again);

        TestForm form;
        form.show();
        // The first frame is painted before the counter is made, so the counter sees only later
        // paints.
        shownOnScreen(form.clientArea());
        PaintCounter counter(form.clientArea());

        again(form);

        shownOnScreen(form.clientArea());
        // Setting a value the shape already has must cause no paint at all.
        QCOMPARE(counter.paints, 0);
    }

    // A control that dies leaves its form, as the controls of a form's
    // subclass do before the form itself: the form neither draws it nor
    // ticks it again.
    void controlThatDiesLeavesItsForm()
    {
        // At 15 twips a pixel this is 20, 130 pixels, 60 by 20: below the line at y 120 and left
        // of the shape.
        constexpr runtime::Box GoneBox { 300, 1950, 900, 300 }; // clear of the other controls
        TestForm form;
        form.clock().setManual(true);
        // The number of controls listed before the new label is added. After the deletions the
        // list must be back to it.
        const std::size_t listed = form.clientArea()->controls().size();
        auto *label = new runtime::Label(&form);
        label->setCaption(u"Gone"_s);
        label->setBox(GoneBox);
        auto *timer = new runtime::Timer(&form);
        timer->setInterval(1);
        timer->setEnabled(true);
        form.first.setEnabled(true);
        QSignalSpy ticks(&form.first, &runtime::Timer::tick);
        form.show();
        const QRgb back = runtime::toQColor(BackColor, form.palette()).rgb();
        const QImage before = shownOnScreen(form.clientArea());
        // The label is drawn before it dies, so the empty area afterwards proves something.
        QVERIFY(countPixels(before, pixelsOf(before, GoneBox), otherThan(back)) > 0);

        delete label;
        delete timer;

        QCOMPARE(form.clientArea()->controls().size(), listed);
        // An update is asked for, so the frame below is fresh and cannot be an old one.
        form.clientArea()->update();
        const QImage after = shownOnScreen(form.clientArea());
        QCOMPARE(countPixels(after, pixelsOf(after, GoneBox), otherThan(back)), 0);
        // The clock advances after the timer's deletion, and only the first timer ticks.
        form.clock().advance(1);
        QCOMPARE(ticks.count(), 1);
    }

    void endClosesTheWindowAndSilencesTheForm()
    {
        TestForm form;
        form.clock().setManual(true);
        form.show();
        QSignalSpy ticks(&form.first, &runtime::Timer::tick);
        QSignalSpy clicks(&form.label, &runtime::Label::click);
        form.first.setEnabled(true);
        form.clock().advance(1);
        QCOMPARE(ticks.count(), 1);

        // Ends the program through the form's end.
        form.endProgram();

        QVERIFY(form.hasEnded());
        QVERIFY(!form.isVisible());
        // After the end, advancing the clock and enabling another timer bring no tick.
        form.clock().advance(10);
        form.second.setEnabled(true);
        form.clock().advance(10);
        QCOMPARE(ticks.count(), 1);
        // Keys, presses and clicks on the label all go unheard once the program has ended.
        typeKey(form.clientArea(), Qt::Key_Space, u" "_s);
        click(form.clientArea(), OnLabel);
        QCOMPARE(form.keys.size(), 0u);
        QCOMPARE(form.presses.size(), 0u);
        QCOMPARE(clicks.count(), 0);
    }

private:
    // The clock keeps its schedule of 64 ticks a second: the n-th tick never
    // comes before n/64 s, and ticks missed are dropped, not bunched, so any
    // three ticks span more than one clock tick. The bound leaves room for a
    // handler that starts late.
    static QString scheduleFault(const std::vector<qint64> &ticks)
    {
        // 1/64 s is exactly 15,625,000 ns. The tick with index i, the (i+1)-th, may not come
        // before (i+1) times this.
        constexpr qint64 ClockTick = 15'625'000; // 1/64 s in nanoseconds
        // Three ticks in a row normally span two clock ticks, 31.25 ms. Ticks that came bunched
        // after a delay would come much closer, and 12 ms leaves room for a handler that starts
        // late.
        constexpr qint64 ThreeTicksAtLeast = 12'000'000;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            // Index 0 must come at or after 15.625 ms and index 1 at or after 31.25 ms, counted
            // from when the timer was enabled.
            if (ticks[i] < qint64(i + 1) * ClockTick)
                return u"tick %1 early, at %2 ns"_s.arg(i + 1).arg(ticks[i]);
            // Ticks i-2 to i closer than 12 ms mean missed ticks were delivered in a burst instead
            // of dropped.
            if (i >= 2 && ticks[i] - ticks[i - 2] < ThreeTicksAtLeast)
                return u"ticks %1 to %2 within %3 ns"_s.arg(i - 1).arg(i + 1).arg(ticks[i] - ticks[i - 2]);
        }
        return {};
    }
};

// Makes the application object and runs the private slots in the order they are declared. This is
// why the real box test comes before the end of the program.
QTEST_MAIN(RuntimeTest)
#include "tst_runtime.moc"
