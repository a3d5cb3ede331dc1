#include "platform/qt/display_check.h"

#include <cstdlib>

#if defined(__linux__)
#include <X11/Xlib.h>
#endif

namespace varnok {

bool DisplayReachable(std::string& why) {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && *platform && std::string(platform).rfind("xcb", 0) != 0) {
    return true;  // an explicit non-X platform (wayland, offscreen): Qt reports on its own terms
  }
#if defined(__linux__)
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!display || !*display) && wayland && *wayland && !platform) return true;
  if (!display || !*display) {
    why = "no display: DISPLAY is not set";
    return false;
  }
  Display* dpy = XOpenDisplay(display);
  if (!dpy) {
    why = std::string("cannot open display ") + display;
    return false;
  }
  const bool hasScreen = ScreenCount(dpy) > 0;
  XCloseDisplay(dpy);
  if (!hasScreen) {
    why = std::string("display ") + display + " has no screen";
    return false;
  }
#endif
  return true;
}

}  // namespace varnok
