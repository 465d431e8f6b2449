#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <vector>

namespace runtime {

class Timer;

// The one clock that drives a form's timers, at the platform's timer
// resolution of 1/64 s. It keeps its schedule: a late tick does not shift
// the ticks after it, and ticks missed are dropped, not delivered in a
// burst. Timers due on the same clock tick tick in stored order. With no
// timer on, the clock stops and wakes nobody.
class Clock : public QObject
{
    Q_OBJECT

public:
    static constexpr int TicksPerSecond = 64;
    static constexpr qint64 NanosecondsPerTick = 1'000'000'000 / TicksPerSecond;

    Clock();

    // Ticks that fall due between hold() and release() are dropped; a
    // message box holds the clock while it is open.
    void hold() { ++m_holds; }
    void release() { --m_holds; }
    bool isHeld() const { return m_holds > 0; }

    // No tick at all after this: the program is ending.
    void stop();

    // A clock driven by hand never runs by itself; advance() delivers its
    // ticks. Tests use it to play simulated seconds.
    void setManual(bool manual);
    void advance(int ticks = 1);

    // Whether the clock is waiting for its next tick.
    bool isRunning() const { return m_waker.isActive(); }

private:
    friend class Timer;

    void attach(Timer *timer) { m_timers.push_back(timer); }
    void detach(Timer *timer) { std::erase(m_timers, timer); }
    void timerSwitched();
    bool anyTimerOn() const;

    void wake();
    void deliver();
    void scheduleNext();

    std::vector<Timer *> m_timers;
    QTimer m_waker;
    QElapsedTimer m_sinceStart;
    qint64 m_nextTick = 1;
    int m_holds = 0;
    bool m_manual = false;
    bool m_stopped = false;
};

} // namespace runtime
