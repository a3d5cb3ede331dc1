// Windows virtual-key codes, in which the program's key rules are written, and the table from
// Qt's keys to them.
#pragma once

#include <cstdint>

namespace varnok {

inline constexpr int16_t kVkMultiply = 106;  // keypad "*"
inline constexpr int16_t kVkAdd = 107;       // keypad "+"
inline constexpr int16_t kVkSubtract = 109;  // keypad "-"

// The Windows key code for a Qt key; keypad keys are told from the main keyboard's.
int16_t VirtualKeyFromQt(int qtKey, bool keypad);

}  // namespace varnok
