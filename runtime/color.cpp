#include "color.h"

namespace runtime {

QColor toQColor(Color color, const QPalette &palette)
{
    if (color & 0x80000000u) {
        switch (static_cast<SystemColor>(color & 0xFFu)) {
        case SystemColor::WindowBackground:
            return palette.color(QPalette::Window);
        case SystemColor::WindowText:
            return palette.color(QPalette::WindowText);
        }
        return palette.color(QPalette::WindowText);
    }
    return QColor(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF));
}

} // namespace runtime
