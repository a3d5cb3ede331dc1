#include "platform/qt/x11_output.h"

#include <QGuiApplication>

#include "platform/ddraw/pixel_memory.h"

#if defined(VARNOK_HAVE_X11)
// Xlib after Qt: its macros (None, Bool, Status, ...) would break Qt's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace varnok {

namespace {

Display* QtDisplay() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->display() : nullptr;
}

int IgnoreXError(Display*, XErrorEvent*) {
  return 0;
}

// Whether the server can read our shared memory: it cannot when it runs on another machine. The
// attach request has no reply, and its error would go to Qt, so a read through a test segment is
// what tells.
bool SharedMemoryWorks(Display* dpy) {
  if (!XShmQueryExtension(dpy)) return false;
  const int screen = DefaultScreen(dpy);
  XShmSegmentInfo info{};
  XImage* image = XShmCreateImage(dpy, DefaultVisual(dpy, screen), DefaultDepth(dpy, screen),
                                  ZPixmap, nullptr, &info, 1, 1);
  if (!image) return false;
  bool works = false;
  info.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line), IPC_CREAT | 0600);
  if (info.shmid >= 0) {
    info.shmaddr = image->data = static_cast<char*>(shmat(info.shmid, nullptr, 0));
    if (info.shmaddr != reinterpret_cast<char*>(-1)) {
      info.readOnly = False;
      auto* previous = XSetErrorHandler(IgnoreXError);
      if (XShmAttach(dpy, &info)) {
        works = XShmGetImage(dpy, RootWindow(dpy, screen), image, 0, 0, AllPlanes);
        XShmDetach(dpy, &info);
      }
      XSync(dpy, False);
      XSetErrorHandler(previous);
      shmdt(info.shmaddr);
    }
    shmctl(info.shmid, IPC_RMID, nullptr);
  }
  image->data = nullptr;
  XDestroyImage(image);
  return works;
}

// Pixels in a shared memory segment that the X server has attached.
class SharedPixels : public ddraw::PixelMemory {
 public:
  SharedPixels(Display* dpy, XImage* image, XShmSegmentInfo info)
      : PixelMemory(reinterpret_cast<uint8_t*>(image->data), image->width, image->height,
                    image->bytes_per_line),
        dpy_(dpy),
        image_(image),
        info_(info) {
    // The image names its segment through this pointer; it pointed at the caller's copy.
    image_->obdata = reinterpret_cast<char*>(&info_);
  }
  ~SharedPixels() override {
    XShmDetach(dpy_, &info_);
    image_->data = nullptr;
    XDestroyImage(image_);
    shmdt(info_.shmaddr);
  }
  Display* dpy_;
  XImage* image_;
  XShmSegmentInfo info_;
};

}  // namespace

struct X11Output::State {
  Display* dpy = nullptr;
  Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
  bool shm = false;
};

std::unique_ptr<X11Output> X11Output::ForWindow(unsigned long window) {
  Display* dpy = QtDisplay();
  if (!dpy || !window) return nullptr;
  XWindowAttributes attrs;
  if (!XGetWindowAttributes(dpy, window, &attrs)) return nullptr;
  // Our pixels are 0x..RRGGBB words; the window has to take them as they are.
  const Visual* v = attrs.visual;
  if ((attrs.depth != 24 && attrs.depth != 32) || v->red_mask != 0xFF0000 ||
      v->green_mask != 0xFF00 || v->blue_mask != 0xFF || ImageByteOrder(dpy) != LSBFirst) {
    return nullptr;
  }
  auto s = std::make_unique<State>();
  s->dpy = dpy;
  s->window = window;
  s->visual = attrs.visual;
  s->depth = attrs.depth;
  s->gc = XCreateGC(dpy, window, 0, nullptr);
  s->shm = SharedMemoryWorks(dpy);
  return std::unique_ptr<X11Output>(new X11Output(std::move(s)));
}

X11Output::X11Output(std::unique_ptr<State> state) : s_(std::move(state)) {}

X11Output::~X11Output() {
  if (s_->gc) XFreeGC(s_->dpy, s_->gc);
}

std::unique_ptr<ddraw::PixelMemory> X11Output::Allocate(int width, int height) {
  if (s_->shm) {
    XShmSegmentInfo info{};
    XImage* image =
        XShmCreateImage(s_->dpy, s_->visual, s_->depth, ZPixmap, nullptr, &info, width, height);
    if (image && image->bits_per_pixel == 32 && image->bytes_per_line == width * 4) {
      const size_t bytes = static_cast<size_t>(image->bytes_per_line) * height;
      info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
      if (info.shmid >= 0) {
        info.shmaddr = image->data = static_cast<char*>(shmat(info.shmid, nullptr, 0));
        info.readOnly = True;
        bool attached = false;
        if (info.shmaddr != reinterpret_cast<char*>(-1)) {
          attached = XShmAttach(s_->dpy, &info);
          // The server has the segment once the attach has been processed.
          XSync(s_->dpy, False);
        }
        // Marked for removal now, the segment goes away with the last process using it, however
        // this one ends.
        shmctl(info.shmid, IPC_RMID, nullptr);
        if (attached) return std::make_unique<SharedPixels>(s_->dpy, image, info);
        if (info.shmaddr != reinterpret_cast<char*>(-1)) shmdt(info.shmaddr);
      }
    }
    if (image) {
      image->data = nullptr;
      XDestroyImage(image);
    }
    s_->shm = false;  // not offered here: plain puts from now on
  }
  return ddraw::HeapPixels::Create(width, height);
}

void X11Output::Put(const ddraw::PixelMemory& pixels, const Region& region, Point origin) {
  const auto* shared = dynamic_cast<const SharedPixels*>(&pixels);
  if (shared && shared->dpy_ == s_->dpy) {
    for (const Rect& r : region) {
      XShmPutImage(s_->dpy, s_->window, s_->gc, shared->image_, r.left, r.top, r.left + origin.x,
                   r.top + origin.y, r.width, r.height, False);
    }
    // The server reads the shared pixels when it gets to the request; the caller may change them
    // as soon as this returns.
    XSync(s_->dpy, False);
    return;
  }
  // An image header over the pixels; XPutImage copies what it sends.
  XImage* image = XCreateImage(s_->dpy, s_->visual, s_->depth, ZPixmap, 0,
                               const_cast<char*>(reinterpret_cast<const char*>(pixels.Row(0))),
                               pixels.Width(), pixels.Height(), 32, pixels.BytesPerLine());
  if (!image) return;
  for (const Rect& r : region) {
    XPutImage(s_->dpy, s_->window, s_->gc, image, r.left, r.top, r.left + origin.x,
              r.top + origin.y, r.width, r.height);
  }
  image->data = nullptr;
  XDestroyImage(image);
  XFlush(s_->dpy);
}

void X11Output::MakeBackgroundBlack(unsigned long window) {
  Display* dpy = QtDisplay();
  if (!dpy || !window) return;
  XSetWindowBackground(dpy, window, BlackPixel(dpy, DefaultScreen(dpy)));
  XClearWindow(dpy, window);
  XFlush(dpy);
}

}  // namespace varnok

#else  // no X11: frames are painted through Qt

namespace varnok {

struct X11Output::State {};
std::unique_ptr<X11Output> X11Output::ForWindow(unsigned long) {
  return nullptr;
}
X11Output::X11Output(std::unique_ptr<State> state) : s_(std::move(state)) {}
X11Output::~X11Output() = default;
std::unique_ptr<ddraw::PixelMemory> X11Output::Allocate(int width, int height) {
  return ddraw::HeapPixels::Create(width, height);
}
void X11Output::Put(const ddraw::PixelMemory&, const Region&, Point) {}
void X11Output::MakeBackgroundBlack(unsigned long) {}

}  // namespace varnok

#endif
