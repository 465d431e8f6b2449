#pragma once

#include "integer.h"

#include <QString>

#include <cmath>

namespace runtime {

// Control geometry is single precision. A sum is worked out in double
// precision and rounded to single once, after its last addition.
constexpr float toSingle(double value)
{
    return static_cast<float>(value);
}

// The nearest whole number, ties to even; a value beyond the 16-bit range
// stops at its end.
inline Integer toInteger(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<long long>(std::nearbyint(std::clamp<double>(value, Integer::Min, Integer::Max)));
}

// Plain decimal text: no leading blank, no leading zero.
inline QString toText(Integer value)
{
    return QString::number(int(value));
}

} // namespace runtime
