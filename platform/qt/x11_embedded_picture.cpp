/*
 * Puts a still image inside a foreign host window over an Xlib connection of its own. SetParent
 * makes a child window of the host with the host's depth, visual and colormap; SetImage converts
 * the image to that visual's pixel layout, uploads it to a pixmap and makes the pixmap the child's
 * background, so the server repaints exposes unaided. Dispatch, run by a socket notifier and by a
 * zero-delay timer after requests whose replies may queue events, turns host destruction, host
 * resizes and delete requests on the child into onHostEvent calls. Errors on this connection are
 * silenced.
 */
#include "platform/qt/x11_embedded_picture.h"

#include <QSocketNotifier>
#include <QTimer>

#include "platform/qt/qt_image.h"

#if defined(VARNOK_HAVE_X11)
// Xlib after Qt: its macros (None, Bool, Status, ...) would break Qt's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>

namespace varnok {

namespace {

// The host may vanish between any two requests: errors on our own connection are expected and
// only recorded; errors on other connections go where they went before.
Display* g_ours = nullptr;
XErrorHandler g_previous = nullptr;

// Zero for errors on this connection, so a vanished host costs nothing; errors on other displays
// go to the handler set before, or are dropped when there was none.
int OnXError(Display* dpy, XErrorEvent* e) {
  if (dpy == g_ours) return 0;
  return g_previous ? g_previous(dpy, e) : 0;
}

// Position of the lowest set bit: 0x00ff00 gives 8, and a zero mask gives 0.
int ShiftOf(unsigned long mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

// Count of set bits: 0xf800, a 5-bit channel, gives 5.
int BitsOf(unsigned long mask) {
  int bits = 0;
  for (; mask; mask >>= 1) bits += mask & 1;
  return bits;
}

class X11EmbeddedPicture : public EmbeddedPicture {
 public:
  explicit X11EmbeddedPicture(Display* dpy) : dpy_(dpy) {
    g_ours = dpy_;
    g_previous = XSetErrorHandler(OnXError);
    // Atoms looked up once, so Dispatch can match a delete request by comparing numbers.
    wmProtocols_ = XInternAtom(dpy_, "WM_PROTOCOLS", False);
    wmDelete_ = XInternAtom(dpy_, "WM_DELETE_WINDOW", False);
    notifier_ = std::make_unique<QSocketNotifier>(ConnectionNumber(dpy_), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Dispatch(); });
  }

  // A zero id is never sent; a window the server does not know gives false.
  bool IsWindow(uint32_t window) override {
    XWindowAttributes a;
    const bool exists = window != 0 && XGetWindowAttributes(dpy_, window, &a) != 0;
    DispatchLater();
    return exists;
  }

  Size ClientSize(uint32_t window) override {
    XWindowAttributes a;
    Size size;
    if (window != 0 && XGetWindowAttributes(dpy_, window, &a) != 0) size = Size{a.width, a.height};
    DispatchLater();
    return size;
  }

  void SetParent(uint32_t host, Size clientSize) override {
    const QSize size(clientSize.width, clientSize.height);
    // An empty size creates nothing and leaves any existing child as it was.
    if (size.isEmpty()) return;
    // Same host again, as after TakeBack: the existing child is resized and shown again.
    if (child_ && host_ == host) {
      XResizeWindow(dpy_, child_, static_cast<unsigned>(size.width()),
                    static_cast<unsigned>(size.height()));
      XMapWindow(dpy_, child_);
      XFlush(dpy_);
      return;
    }
    XWindowAttributes a;
    if (XGetWindowAttributes(dpy_, host, &a) == 0) return;
    host_ = host;
    // Events first, so a host destroyed from here on is seen.
    XSelectInput(dpy_, host_, StructureNotifyMask);
    depth_ = a.depth;
    visual_ = a.visual;
    XSetWindowAttributes set{};
    // The visual's blue mask used as a pixel is full blue in a true-colour visual, shown until
    // SetImage.
    set.background_pixel = BlueOn(visual_);
    set.border_pixel = 0;
    set.colormap = a.colormap;
    set.event_mask = StructureNotifyMask;
    child_ = XCreateWindow(dpy_, host_, 0, 0, static_cast<unsigned>(size.width()),
                           static_cast<unsigned>(size.height()), 0, depth_, InputOutput, visual_,
                           CWBackPixel | CWBorderPixel | CWColormap | CWEventMask, &set);
    XStoreName(dpy_, child_, "Picture1");
    XMapWindow(dpy_, child_);
    // Waits for the server so the check below sees the creation's outcome.
    XSync(dpy_, False);
    // A host destroyed before our request came through: the first tick ends the preview.
    if (XGetWindowAttributes(dpy_, child_, &a) == 0) child_ = 0;
    DispatchLater();
  }

  // Only unmaps: the child stays, so SetParent with the same host shows it again.
  void TakeBack() override {
    if (!child_) return;
    XUnmapWindow(dpy_, child_);
    XFlush(dpy_);
  }

  void SetImage(const RgbImage& image) override {
    if (!child_ || image.IsNull()) return;
    const QImage rgb = ToQImage(image);
    // Created without data and with zero bytes per line, so Xlib computes the row length for a
    // 32-bit pad.
    XImage* x = XCreateImage(dpy_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                             static_cast<unsigned>(rgb.width()),
                             static_cast<unsigned>(rgb.height()), 32, 0);
    if (!x) return;
    // XDestroyImage frees this buffer along with the image.
    x->data = static_cast<char*>(std::malloc(static_cast<size_t>(x->bytes_per_line) * x->height));
    if (!x->data) {
      XDestroyImage(x);
      return;
    }
    FillImage(x, rgb);
    const Pixmap pixmap =
        XCreatePixmap(dpy_, child_, static_cast<unsigned>(rgb.width()),
                      static_cast<unsigned>(rgb.height()), static_cast<unsigned>(depth_));
    GC gc = XCreateGC(dpy_, pixmap, 0, nullptr);
    XPutImage(dpy_, pixmap, gc, x, 0, 0, 0, 0, static_cast<unsigned>(rgb.width()),
              static_cast<unsigned>(rgb.height()));
    XFreeGC(dpy_, gc);
    XDestroyImage(x);
    // The server keeps the pixmap as the window's background and repaints every expose from it.
    XSetWindowBackgroundPixmap(dpy_, child_, pixmap);
    // The server keeps the pixmap alive as the background, so our id can go at once.
    XFreePixmap(dpy_, pixmap);
    XClearWindow(dpy_, child_);
    XFlush(dpy_);
  }

 private:
  unsigned long BlueOn(Visual* v) const { return v->blue_mask; }

  void FillImage(XImage* x, const QImage& rgb) const {
    const unsigned long rm = visual_->red_mask, gm = visual_->green_mask, bm = visual_->blue_mask;
    const int w = rgb.width(), h = rgb.height();
    // Fast path only when a server pixel is the little-endian 32-bit word 0x00RRGGBB, the same
    // word as each QRgb read from rgb.
    if (x->bits_per_pixel == 32 && rm == 0xff0000 && gm == 0xff00 && bm == 0xff &&
        x->byte_order == LSBFirst) {
      // The usual true-colour layout is QImage's own: rows are copied, with the spare byte
      // set for a visual that has alpha.
      const uint32_t alpha = depth_ == 32 ? 0xff000000u : 0u;
      for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(rgb.constScanLine(y));
        auto* dst =
            reinterpret_cast<uint32_t*>(x->data + static_cast<size_t>(y) * x->bytes_per_line);
        for (int i = 0; i < w; ++i) dst[i] = src[i] | alpha;
      }
      return;
    }
    const int rs = ShiftOf(rm), gs = ShiftOf(gm), bs = ShiftOf(bm);
    const int rb = BitsOf(rm), gb = BitsOf(gm), bb = BitsOf(bm);
    for (int y = 0; y < h; ++y) {
      const auto* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
      for (int i = 0; i < w; ++i) {
        // Each channel keeps as many top bits as its mask has and moves to the mask's position:
        // with a 5-6-5 visual red's mask is 0xf800, so red 0xff becomes 0xff >> 3 = 31 at bit 11.
        const unsigned long px =
            (static_cast<unsigned long>(qRed(src[i]) >> (8 - std::min(rb, 8))) << rs) |
            (static_cast<unsigned long>(qGreen(src[i]) >> (8 - std::min(gb, 8))) << gs) |
            (static_cast<unsigned long>(qBlue(src[i]) >> (8 - std::min(bb, 8))) << bs);
        XPutPixel(x, i, y, px);
      }
    }
  }

  // Replies may carry events into Xlib's queue, where the socket notifier cannot see them.
  void DispatchLater() {
    // notifier_ as context keeps the deferred call from running once this object is gone.
    if (XQLength(dpy_) > 0) QTimer::singleShot(0, notifier_.get(), [this] { Dispatch(); });
  }

  void Dispatch() {
    // XPending also reads what has reached the socket, so the loop empties both.
    while (XPending(dpy_) > 0) {
      XEvent e;
      XNextEvent(dpy_, &e);
      // The host_ and child_ checks keep id 0 from matching before SetParent; events for other
      // windows are dropped.
      if (e.type == DestroyNotify && host_ && e.xdestroywindow.window == host_) {
        Report(HostEvent::Destroyed);
      } else if (e.type == ConfigureNotify && host_ && e.xconfigure.window == host_) {
        Report(HostEvent::Resized);
      } else if (e.type == ClientMessage && child_ && e.xclient.window == child_ &&
                 e.xclient.message_type == wmProtocols_ &&
                 static_cast<Atom>(e.xclient.data.l[0]) == wmDelete_) {
        Report(HostEvent::CloseRequested);
      }
    }
  }

  void Report(HostEvent e) {
    if (onHostEvent) onHostEvent(e);
  }

  Display* dpy_;
  std::unique_ptr<QSocketNotifier> notifier_;
  Atom wmProtocols_ = 0;
  Atom wmDelete_ = 0;
  Window host_ = 0;
  Window child_ = 0;
  int depth_ = 24;
  Visual* visual_ = nullptr;
};

}  // namespace

std::unique_ptr<EmbeddedPicture> OpenX11EmbeddedPicture() {
  // A connection of its own to the default display, separate from Qt's.
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return nullptr;
  return std::make_unique<X11EmbeddedPicture>(dpy);
}

}  // namespace varnok

#else  // no X11: there is no foreign window to enter

namespace varnok {
std::unique_ptr<EmbeddedPicture> OpenX11EmbeddedPicture() {
  return nullptr;
}
}  // namespace varnok

#endif
