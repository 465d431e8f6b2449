#pragma once

#include <QColor>
#include <QPalette>

#include <cstdint>

namespace runtime {

// A colour as the design stores it: red in the low byte, then green, then
// blue. A value with the top bit set names a colour of the system's scheme.
using Color = std::uint32_t;

constexpr Color White = 0xFFFFFF;
constexpr Color Black = 0x000000;

constexpr Color rgb(int red, int green, int blue)
{
    return Color(red) | Color(green) << 8 | Color(blue) << 16;
}

enum class SystemColor : std::uint32_t {
    WindowBackground = 5,
    WindowText = 8,
};

constexpr Color systemColor(SystemColor which)
{
    return 0x80000000u | static_cast<std::uint32_t>(which);
}

QColor toQColor(Color color, const QPalette &palette);

} // namespace runtime
