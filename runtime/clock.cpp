/*
 * Runs the timers from one single-shot precise QTimer, rearmed after each wake for the next tick
 * of a schedule counted from when a timer first came on; advance() takes the waker's place in
 * manual mode.
 */
#include "clock.h"

#include "timer.h"

#include <algorithm>

namespace runtime {

Clock::Clock()
{
    m_waker.setSingleShot(true);
    m_waker.setTimerType(Qt::PreciseTimer);
    connect(&m_waker, &QTimer::timeout, this, &Clock::wake);
}

void Clock::stop()
{
    m_stopped = true;
    m_waker.stop();
}

void Clock::setManual(bool manual)
{
    m_manual = manual;
    if (manual)
        m_waker.stop();
    else
        timerSwitched();
}

void Clock::advance(int ticks)
{
    // Held ticks are still counted and dropped, and a handler that stops the clock or switches
    // every timer off ends the loop early.
    for (int i = 0; i < ticks && anyTimerOn() && !m_stopped; ++i) {
        if (!isHeld())
            deliver();
    }
}

bool Clock::anyTimerOn() const
{
    return std::any_of(m_timers.begin(), m_timers.end(), [](const Timer *t) { return t->enabled(); });
}

void Clock::timerSwitched()
{
    if (!anyTimerOn()) {
        m_waker.stop();
        return;
    }
    if (m_manual || m_stopped || m_waker.isActive())
        return;
    m_sinceStart.start();
    m_nextTick = 1;
    scheduleNext();
}

void Clock::wake()
{
    // An early wake finds no new tick due, and one late by several ticks delivers once and moves
    // the schedule past the missed ones.
    const qint64 due = m_sinceStart.nsecsElapsed() / NanosecondsPerTick;
    if (due >= m_nextTick) {
        m_nextTick = due + 1;
        if (!isHeld())
            deliver();
    }
    scheduleNext();
}

void Clock::deliver()
{
    for (Timer *timer : m_timers) {
        if (m_stopped)
            return;
        if (timer->enabled())
            timer->clockTicked();
    }
}

void Clock::scheduleNext()
{
    if (m_manual || m_stopped || m_waker.isActive() || !anyTimerOn())
        return;
    const qint64 wait = m_nextTick * NanosecondsPerTick - m_sinceStart.nsecsElapsed();
    // Rounded up to whole milliseconds so the wake is never early: a full tick of 15,625,000 ns
    // waits 16 ms.
    m_waker.start(int(std::max<qint64>(0, (wait + 999'999) / 1'000'000)));
}

} // namespace runtime
