/*
 * Attaches to the form's clock on construction and detaches on destruction. clockTicked counts
 * clock ticks and emits tick once a whole period has passed.
 */
#include "timer.h"

#include "clock.h"
#include "form.h"

namespace runtime {

Timer::Timer(Form *form)
    : Control(form)
    , m_clock(form->clock())
{
    m_clock.attach(this);
}

Timer::~Timer()
{
    m_clock.detach(this);
}

void Timer::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    m_clockTicksSinceTick = 0;
    m_clock.timerSwitched();
}

void Timer::clockTicked()
{
    if (m_interval <= 0)
        return;
    // This rounds up: at 64 ticks per second, 100 ms gives (6400 + 999) / 1000 = 7.
    const int period = (m_interval * Clock::TicksPerSecond + 999) / 1000;
    if (++m_clockTicksSinceTick < period)
        return;
    m_clockTicksSinceTick = 0;
    emit tick();
}

} // namespace runtime
