// Acts as another program on the same X display: tries to grab the keyboard and the pointer and
// prints what the server answered, e.g. "keyboard AlreadyGrabbed pointer AlreadyGrabbed".
//   x11_grab_probe            try once and let go at once
//   x11_grab_probe hold SECS  keep both grabs for SECS seconds (prints "held" once it has them)
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* StatusName(int status) {
  switch (status) {
    case GrabSuccess:
      return "GrabSuccess";
    case AlreadyGrabbed:
      return "AlreadyGrabbed";
    case GrabInvalidTime:
      return "GrabInvalidTime";
    case GrabNotViewable:
      return "GrabNotViewable";
    case GrabFrozen:
      return "GrabFrozen";
    default:
      return "Unknown";
  }
}

}  // namespace

int main(int argc, char** argv) {
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) {
    std::fputs("no display\n", stderr);
    return 2;
  }
  const Window root = DefaultRootWindow(dpy);
  const int kb = XGrabKeyboard(dpy, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
  const int ptr = XGrabPointer(dpy, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync,
                               None, None, CurrentTime);
  std::printf("keyboard %s pointer %s\n", StatusName(kb), StatusName(ptr));
  std::fflush(stdout);
  if (argc >= 3 && std::strcmp(argv[1], "hold") == 0) {
    if (kb == GrabSuccess && ptr == GrabSuccess) {
      std::puts("held");
      std::fflush(stdout);
    }
    sleep(static_cast<unsigned>(std::atoi(argv[2])));
  }
  XUngrabKeyboard(dpy, CurrentTime);
  XUngrabPointer(dpy, CurrentTime);
  XCloseDisplay(dpy);
  return 0;
}
