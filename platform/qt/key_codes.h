// The table from Qt's keys to the program's key codes (platform/input_codes.h).
#pragma once

#include <cstdint>

#include "platform/input_codes.h"

namespace varnok {

// The Windows key code for a Qt key; keypad keys are told from the main keyboard's.
int16_t VirtualKeyFromQt(int qtKey, bool keypad);

}  // namespace varnok
