#pragma once

#include "control.h"

namespace runtime {

class Clock;

// A periodic timer of a form. While it is on it ticks on the form's clock,
// every `interval` milliseconds rounded up to whole clock ticks; once it is
// switched off no further tick comes. An interval of 0 never ticks.
class Timer : public Control
{
    Q_OBJECT

public:
    explicit Timer(Form *form);
    ~Timer() override;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    int interval() const { return m_interval; }
    void setInterval(int milliseconds) { m_interval = milliseconds; }

signals:
    void tick();

private:
    friend class Clock;

    // Called by the clock on each of its ticks while the timer is on.
    void clockTicked();

    Clock &m_clock;
    bool m_enabled = false;
    int m_interval = 0;
    int m_clockTicksSinceTick = 0;
};

} // namespace runtime
