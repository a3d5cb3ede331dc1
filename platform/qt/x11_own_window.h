// The saver's own window for --window: an ordinary top-level X window that the user can move,
// resize and close, as screensaver hacks make when they are given no window. The run draws into
// it as into a daemon's window. Closing it (the window manager's close button) destroys it, and
// a run ends when its window is destroyed.
#pragma once

#include <cstdint>
#include <string>

namespace varnok {

// Makes and maps the window with the caption `title`, 800 x 600 or the screen when that is
// smaller, and answers the window manager's close request from the event loop until the process
// ends. Its id, or 0 when no X server can be reached; `how` names it for messages.
uint32_t OpenOwnWindow(const std::string& title, std::string& how);

}  // namespace varnok
