/*
 * Translates a Qt key event into the form's key codes; any key not listed gives 0, which the form
 * ignores.
 */
#include "keys.h"

#include <QKeyEvent>

namespace runtime {

int keyCode(const QKeyEvent &event)
{
    const int key = event.key();
    if (key == Qt::Key_Space || (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return key; // Qt's codes for these keys are the same numbers
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return Key::F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return Key::Backspace;
    case Qt::Key_Tab: return Key::Tab;
    case Qt::Key_Return:
    // The main Return key and the keypad's Enter give one code.
    case Qt::Key_Enter: return Key::Return;
    case Qt::Key_Shift: return Key::Shift;
    case Qt::Key_Control: return Key::Control;
    case Qt::Key_Alt: return Key::Alt;
    case Qt::Key_Escape: return Key::Escape;
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Delete: return Key::Delete;
    default: return 0;
    }
}

} // namespace runtime
