// The saver's own window for --window where the program's windows are not X11 windows (a Wayland
// session): an ordinary top-level window that the user can resize and close, as on X11, with its
// place chosen by the compositor. The frames are painted through Qt. Closing it counts as the
// window going away, which ends a hosted run.
#pragma once

#include <memory>
#include <string>

#include "platform/qt/host_present_target.h"
#include "platform/qt/host_window.h"

namespace varnok {

struct QtOwnWindow {
  std::unique_ptr<HostWindow> window;
  std::unique_ptr<HostPresentTarget> target;
};

// Shows the window with the caption `title`, 800 x 600 or the screen when that is smaller (the
// compositor may give it another size, which the run then follows).
QtOwnWindow OpenQtOwnWindow(const std::string& title);

}  // namespace varnok
