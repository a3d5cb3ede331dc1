// Key codes, shift states and mouse buttons as every window of the program reports them: the
// forms and the saver window. The key codes are the virtual-key codes of the system the program's
// rules were written for; each backend translates its window system's keys into them.
#pragma once

#include <cstdint>

namespace varnok {

inline constexpr int16_t kVkBack = 0x08;
inline constexpr int16_t kVkTab = 0x09;
inline constexpr int16_t kVkReturn = 0x0D;
inline constexpr int16_t kVkShift = 0x10;
inline constexpr int16_t kVkControl = 0x11;
inline constexpr int16_t kVkMenu = 0x12;  // Alt
inline constexpr int16_t kVkEscape = 0x1B;
inline constexpr int16_t kVkSpace = 0x20;
inline constexpr int16_t kVkPrior = 0x21;  // Page Up
inline constexpr int16_t kVkNext = 0x22;   // Page Down
inline constexpr int16_t kVkEnd = 0x23;
inline constexpr int16_t kVkHome = 0x24;
inline constexpr int16_t kVkLeft = 0x25;
inline constexpr int16_t kVkUp = 0x26;
inline constexpr int16_t kVkRight = 0x27;
inline constexpr int16_t kVkDown = 0x28;
inline constexpr int16_t kVkMultiply = 106;  // keypad "*"
inline constexpr int16_t kVkAdd = 107;       // keypad "+"
inline constexpr int16_t kVkSubtract = 109;  // keypad "-"

// Shift states, or-ed together.
inline constexpr int16_t kShiftMask = 1;
inline constexpr int16_t kCtrlMask = 2;
inline constexpr int16_t kAltMask = 4;

// Mouse buttons, or-ed together while held.
inline constexpr int16_t kLeftButton = 1;
inline constexpr int16_t kRightButton = 2;
inline constexpr int16_t kMiddleButton = 4;

}  // namespace varnok
