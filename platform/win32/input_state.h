// The program's shift and button masks (platform/forms/control.h) from Windows' input state.
#pragma once

#include <cstdint>

#include "platform/win32/win_api.h"

namespace varnok {

// Shift, Ctrl and Alt as the thread's input stands at the message being handled.
int16_t ShiftKeysDown();
// The buttons held, from the key flags of a mouse message.
int16_t MouseButtonsHeld(WPARAM keyFlags);
// Shift and Ctrl from the key flags of a mouse message (they carry no Alt: from the input state).
int16_t MouseShift(WPARAM keyFlags);

}  // namespace varnok
