#include "platform/qt/x11_host_window.h"

#include <QSocketNotifier>
#include <QTimer>
#include <cstdlib>
#include <cstring>

#include "platform/desktop/hosted_saver_window.h"

#if defined(VARNOK_HAVE_X11)
// Xlib after Qt: its macros (None, Bool, Status, ...) would break Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace varnok {

namespace {

// The host may vanish between any two requests: errors on our connections are expected; errors
// on other connections go where they went before.
Display* g_watching[4] = {};
XErrorHandler g_previous = nullptr;
bool g_installed = false;

int OnXError(Display* dpy, XErrorEvent* e) {
  for (Display* d : g_watching) {
    if (d && d == dpy) return 0;
  }
  return g_previous ? g_previous(dpy, e) : 0;
}

void QuietErrorsOn(Display* dpy) {
  for (Display*& d : g_watching) {
    if (!d) {
      d = dpy;
      break;
    }
  }
  if (!g_installed) {
    g_previous = XSetErrorHandler(OnXError);
    g_installed = true;
  }
}

class Watch : public X11HostWindow {
 public:
  Watch(Display* dpy, Window window, QSize size) : dpy_(dpy), window_(window), size_(size) {
    notifier_ = std::make_unique<QSocketNotifier>(ConnectionNumber(dpy_), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Dispatch(); });
    // Replies may already have carried events into Xlib's queue, where the notifier cannot see
    // them.
    QTimer::singleShot(0, notifier_.get(), [this] { Dispatch(); });
  }

  uint32_t Id() const override { return static_cast<uint32_t>(window_); }
  QSize Size() const override { return size_; }

 private:
  void Dispatch() {
    while (XPending(dpy_) > 0) {
      XEvent e;
      XNextEvent(dpy_, &e);
      switch (e.type) {
        case DestroyNotify:
          if (e.xdestroywindow.window == window_ && !gone_) {
            gone_ = true;
            if (onDestroyed) onDestroyed();
          }
          break;
        case ConfigureNotify:
          if (e.xconfigure.window == window_) {
            const QSize size(e.xconfigure.width, e.xconfigure.height);
            if (size != size_) {
              size_ = size;
              if (onResized) onResized(size_);
            }
          }
          break;
        case Expose:
          if (e.xexpose.window == window_) {
            pendingExpose_ += QRect(e.xexpose.x, e.xexpose.y, e.xexpose.width, e.xexpose.height);
            if (e.xexpose.count == 0 && onExposed) {
              onExposed(pendingExpose_);
              pendingExpose_ = QRegion();
            }
          }
          break;
        default:
          break;
      }
    }
  }

  Display* dpy_;
  Window window_;
  QSize size_;
  QRegion pendingExpose_;
  bool gone_ = false;
  std::unique_ptr<QSocketNotifier> notifier_;
};

Window VirtualRoot(Display* dpy, Window root) {
  const Atom vroot = XInternAtom(dpy, "__SWM_VROOT", False);
  Window rootReturn, parent;
  Window* children = nullptr;
  unsigned int n = 0;
  Window found = 0;
  if (XQueryTree(dpy, root, &rootReturn, &parent, &children, &n)) {
    for (unsigned int i = 0; i < n && !found; ++i) {
      Atom type;
      int format;
      unsigned long items, after;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(dpy, children[i], vroot, 0, 1, False, XA_WINDOW, &type, &format,
                             &items, &after, &data) == Success &&
          data) {
        if (type == XA_WINDOW && format == 32 && items == 1) {
          found = *reinterpret_cast<Window*>(data);
        }
        XFree(data);
      }
    }
    if (children) XFree(children);
  }
  return found;
}

}  // namespace

std::unique_ptr<X11HostWindow> X11HostWindow::Open(uint32_t window) {
  if (window == 0) return nullptr;
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return nullptr;
  QuietErrorsOn(dpy);
  XWindowAttributes a;
  if (!XGetWindowAttributes(dpy, window, &a)) {
    XCloseDisplay(dpy);
    return nullptr;
  }
  // Structure and exposure only: input stays with the daemon, which ends the run on its own.
  XSelectInput(dpy, window, StructureNotifyMask | ExposureMask);
  XSync(dpy, False);
  // Gone between the two requests: as good as no window.
  if (!XGetWindowAttributes(dpy, window, &a)) {
    XCloseDisplay(dpy);
    return nullptr;
  }
  return std::make_unique<Watch>(dpy, window, QSize(a.width, a.height));
}

uint32_t FindRootTarget(std::string& how) {
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return 0;
  QuietErrorsOn(dpy);
  const Window root = DefaultRootWindow(dpy);
  Window target = VirtualRoot(dpy, root);
  how = target ? "virtual root" : "root window";
  if (!target) target = root;
  XCloseDisplay(dpy);
  return static_cast<uint32_t>(target);
}

}  // namespace varnok

#else  // no X11: there is no daemon's window to draw into

namespace varnok {
std::unique_ptr<X11HostWindow> X11HostWindow::Open(uint32_t) {
  return nullptr;
}
uint32_t FindRootTarget(std::string&) {
  return 0;
}
}  // namespace varnok

#endif
