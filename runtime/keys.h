#pragma once

class QKeyEvent;

namespace runtime {

// Key codes name keys, not characters: a letter key gives the code of its
// upper-case letter whatever Shift or Caps Lock say.
namespace Key {
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Alt = 18;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Delete = 46;
constexpr int F1 = 112;

constexpr int letter(char upperCase) { return upperCase; }
} // namespace Key

// Shift state bits, as the key and mouse events give them.
namespace ShiftState {
constexpr int Shift = 1;
constexpr int Control = 2;
constexpr int Alt = 4;
} // namespace ShiftState

// Mouse buttons, as the mouse events give them.
namespace MouseButton {
constexpr int Left = 1;
constexpr int Right = 2;
constexpr int Middle = 4;
} // namespace MouseButton

// The key code of a key event, or 0 for a key that has none.
int keyCode(const QKeyEvent &event);

} // namespace runtime
