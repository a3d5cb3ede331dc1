// Acts as a window manager whose close button was pressed: sends WM_DELETE_WINDOW to a window
// that takes part in that protocol, and prints "sent", or "no protocol" when the window does not
// (a window manager would then cut the client's connection instead).
//   x11_close_window ID   (decimal or 0x hex)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: x11_close_window ID\n", stderr);
    return 2;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) {
    std::fputs("x11_close_window: no display\n", stderr);
    return 2;
  }
  const Atom protocols = XInternAtom(dpy, "WM_PROTOCOLS", False);
  const Atom deleteWindow = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
  Atom* list = nullptr;
  int n = 0;
  bool takesPart = false;
  if (XGetWMProtocols(dpy, window, &list, &n)) {
    for (int i = 0; i < n; ++i) takesPart = takesPart || list[i] == deleteWindow;
    XFree(list);
  }
  if (!takesPart) {
    std::puts("no protocol");
    XCloseDisplay(dpy);
    return 1;
  }
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = protocols;
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(deleteWindow);
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(dpy, window, False, NoEventMask, &e);
  XSync(dpy, False);
  std::puts("sent");
  XCloseDisplay(dpy);
  return 0;
}
