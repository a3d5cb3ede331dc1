// The user's input in the program's forms, reported to the forms layer as facts
// (platform/forms/input.h): the keys and characters of the window with the keyboard, and the
// pointer over a form or any of its windows, in the form's client area. The layer decides what
// they mean; what it takes never reaches the system's controls.
#pragma once

#include "platform/win32/win_api.h"

namespace varnok {

// Sees each message before the pump translates and dispatches it. True when the message is
// taken and goes no further; a key or character a handler changed is changed in `msg`. Other
// windows' messages are left alone.
bool Win32FormsTakeInput(MSG& msg);

}  // namespace varnok
