#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace runtime {

// A 16-bit signed whole number, the type of every game counter.
// A change that would carry it past either end of its range stops at that
// end: it never wraps and never fails.
class Integer
{
public:
    static constexpr int Min = std::numeric_limits<std::int16_t>::min();
    static constexpr int Max = std::numeric_limits<std::int16_t>::max();

    constexpr Integer() = default;
    constexpr Integer(long long value) : m_value(clamped(value)) {}

    constexpr operator int() const { return m_value; }

    constexpr Integer &operator+=(long long step) { return *this = (m_value + step); }
    constexpr Integer &operator-=(long long step) { return *this = (m_value - step); }

private:
    static constexpr std::int16_t clamped(long long value)
    {
        return static_cast<std::int16_t>(std::clamp<long long>(value, Min, Max));
    }

    std::int16_t m_value = 0;
};

} // namespace runtime
