#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <string>

#include "platform/desktop/hosted_saver_window.h"

#if defined(VARNOK_HAVE_X11)
// Xlib after Qt: its macros (None, Bool, Status, ...) would break Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace varnok {

namespace {

// The connection that owns the window; it lives as long as the window, until the process ends.
class OwnWindow {
 public:
  OwnWindow(Display* dpy, Window window, Atom deleteWindow)
      : dpy_(dpy),
        window_(window),
        deleteWindow_(deleteWindow),
        notifier_(ConnectionNumber(dpy), QSocketNotifier::Read) {
    QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { Dispatch(); });
    QTimer::singleShot(0, &notifier_, [this] { Dispatch(); });
  }

 private:
  void Dispatch() {
    while (XPending(dpy_) > 0) {
      XEvent e;
      XNextEvent(dpy_, &e);
      if (e.type == ClientMessage && e.xclient.window == window_ && e.xclient.format == 32 &&
          static_cast<Atom>(e.xclient.data.l[0]) == deleteWindow_ && !closed_) {
        closed_ = true;
        XDestroyWindow(dpy_, window_);
        XFlush(dpy_);
      }
    }
  }

  Display* dpy_;
  Window window_;
  Atom deleteWindow_;
  QSocketNotifier notifier_;
  bool closed_ = false;
};

}  // namespace

uint32_t OpenOwnWindow(const std::string& title, std::string& how) {
  how = "its own window";
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return 0;
  const int screen = DefaultScreen(dpy);
  const Window root = RootWindow(dpy, screen);
  const int width = std::min(800, DisplayWidth(dpy, screen));
  const int height = std::min(600, DisplayHeight(dpy, screen));

  // The frames are shown as 24-bit true colour: take such a visual where the default is another.
  XVisualInfo vi;
  XSetWindowAttributes attrs{};
  unsigned long mask = CWBackPixel | CWBorderPixel;
  Visual* visual = DefaultVisual(dpy, screen);
  int depth = DefaultDepth(dpy, screen);
  if (!(depth == 24 && visual->c_class == TrueColor) &&
      XMatchVisualInfo(dpy, screen, 24, TrueColor, &vi)) {
    visual = vi.visual;
    depth = vi.depth;
    attrs.colormap = XCreateColormap(dpy, root, visual, AllocNone);
    mask |= CWColormap;
  }
  attrs.background_pixel = 0;  // black until the first frame
  attrs.border_pixel = 0;
  const Window window =
      XCreateWindow(dpy, root, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                    depth, InputOutput, visual, mask, &attrs);

  XStoreName(dpy, window, title.c_str());
  const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
  XChangeProperty(dpy, window, XInternAtom(dpy, "_NET_WM_NAME", False), utf8, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(title.data()),
                  static_cast<int>(title.size()));
  XClassHint classHint;
  char name[] = "varnok-saver";
  char className[] = "Varnok-saver";
  classHint.res_name = name;
  classHint.res_class = className;
  XSetClassHint(dpy, window, &classHint);
  const long pid = static_cast<long>(getpid());
  XChangeProperty(dpy, window, XInternAtom(dpy, "_NET_WM_PID", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
  // Closing asks us (WM_DELETE_WINDOW) instead of cutting our connection to the X server.
  Atom deleteWindow = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(dpy, window, &deleteWindow, 1);
  XMapWindow(dpy, window);
  XFlush(dpy);

  new OwnWindow(dpy, window, deleteWindow);  // lives until the process ends
  return static_cast<uint32_t>(window);
}

}  // namespace varnok

#else  // no X11

namespace varnok {
uint32_t OpenOwnWindow(const std::string&, std::string&) {
  return 0;
}
}  // namespace varnok

#endif
