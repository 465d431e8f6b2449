#include "color.h"

namespace runtime {

QColor toQColor(Color color, const QPalette &palette)
{
    if (color & 0x80000000u) {
        switch (static_cast<SystemColor>(color & 0xFFu)) {
        case SystemColor::WindowBackground:
            // The background of a window's content, not the face of its
            // buttons and dialogs: white in a light scheme.
            return palette.color(QPalette::Base);
        case SystemColor::WindowText:
            return palette.color(QPalette::WindowText);
        }
        return palette.color(QPalette::WindowText);
    }
    return QColor(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF));
}

} // namespace runtime
