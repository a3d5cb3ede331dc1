// The keyboard in the program's forms, as on the desktop: the key events of the focused control
// (of the form itself when no control has the focus), the form's own first while KeyPreview is
// on; Tab and Shift+Tab along the tab order; Enter presses a focused button, else the default
// button; Esc presses the cancel button. The system's controls do the rest: the arrow keys move
// a scroll bar, Space presses a button or ticks a check box, a text box takes typing with its
// password character and length limit.
#pragma once

#include "platform/win32/win_api.h"

namespace varnok {

// Sees each message before the pump translates and dispatches it. True when the message is
// taken and goes no further: a key a handler swallowed (set to 0), or Tab, Enter or Esc. A
// handler may also change the key, which the control then gets. Other windows' messages are
// left alone.
bool Win32FormsTakeKey(MSG& msg);

}  // namespace varnok
