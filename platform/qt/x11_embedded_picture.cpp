#include "platform/qt/x11_embedded_picture.h"

#include <QSocketNotifier>
#include <QTimer>

#include "platform/qt/qt_image.h"

#if defined(VARNOK_HAVE_X11)
// Xlib after Qt: its macros (None, Bool, Status, ...) would break Qt's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrender.h>

#include <algorithm>
#include <cstdlib>

namespace varnok {

namespace {

// The largest picture box kept as a background image on the server (64 MiB at 32 bits). A larger
// host is painted where an expose uncovers it, from the small picture, so its memory does not grow
// with the host on either side of the connection.
constexpr long long kMaxBackgroundPixels = 1LL << 24;

// The host may vanish between any two requests: errors on our own connection are expected and
// only recorded; errors on other connections go where they went before.
Display* g_ours = nullptr;
XErrorHandler g_previous = nullptr;

int OnXError(Display* dpy, XErrorEvent* e) {
  if (dpy == g_ours) return 0;
  return g_previous ? g_previous(dpy, e) : 0;
}

int ShiftOf(unsigned long mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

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
    wmProtocols_ = XInternAtom(dpy_, "WM_PROTOCOLS", False);
    wmDelete_ = XInternAtom(dpy_, "WM_DELETE_WINDOW", False);
    notifier_ = std::make_unique<QSocketNotifier>(ConnectionNumber(dpy_), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Dispatch(); });
    int event = 0, error = 0;
    render_ = XRenderQueryExtension(dpy_, &event, &error) != 0;
  }

  bool IsWindow(uint32_t window) override {
    XWindowAttributes a;
    const bool exists = window != 0 && XGetWindowAttributes(dpy_, window, &a) != 0;
    DispatchLater();
    return exists;
  }

  bool IsRootWindow(uint32_t window) override {
    XWindowAttributes a;
    const bool root =
        window != 0 && XGetWindowAttributes(dpy_, window, &a) != 0 && a.root == window;
    DispatchLater();
    return root;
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
    if (size.isEmpty()) return;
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
    set.background_pixel = BlueOn(visual_);
    set.border_pixel = 0;
    set.colormap = a.colormap;
    set.event_mask = StructureNotifyMask;
    child_ = XCreateWindow(dpy_, host_, 0, 0, static_cast<unsigned>(size.width()),
                           static_cast<unsigned>(size.height()), 0, depth_, InputOutput, visual_,
                           CWBackPixel | CWBorderPixel | CWColormap | CWEventMask, &set);
    XStoreName(dpy_, child_, "Picture1");
    XMapWindow(dpy_, child_);
    XSync(dpy_, False);
    // A host destroyed before our request came through: the first tick ends the preview.
    if (XGetWindowAttributes(dpy_, child_, &a) == 0) child_ = 0;
    DispatchLater();
  }

  void TakeBack() override {
    if (!child_) return;
    XUnmapWindow(dpy_, child_);
    XFlush(dpy_);
  }

  void SetImage(const RgbImage& image) override {
    if (!child_ || image.IsNull()) return;
    StopPaintingExposes();
    const Pixmap pixmap = Upload(ToQImage(image));
    if (!pixmap) return;
    // The server keeps the pixmap as the window's background and repaints every expose from it.
    XSetWindowBackgroundPixmap(dpy_, child_, pixmap);
    XFreePixmap(dpy_, pixmap);
    XClearWindow(dpy_, child_);
    XFlush(dpy_);
  }

  // The server stretches: only the picture itself is sent, and the process never holds an image
  // of the host's size.
  void SetStretchedImage(const RgbImage& picture, Size size) override {
    if (!child_ || picture.IsNull() || size.width <= 0 || size.height <= 0) return;
    StopPaintingExposes();
    const long long pixels = static_cast<long long>(size.width) * size.height;
    XRenderPictFormat* format = render_ ? XRenderFindVisualFormat(dpy_, visual_) : nullptr;
    if (!format) {
      // No RENDER on this server: stretched here, as far as memory allows.
      if (pixels <= kMaxBackgroundPixels) EmbeddedPicture::SetStretchedImage(picture, size);
      return;
    }
    const QImage rgb = ToQImage(picture);
    sourcePixmap_ = Upload(rgb);
    if (!sourcePixmap_) return;
    XRenderPictureAttributes attributes{};
    attributes.repeat = RepeatPad;  // the edges of the picture reach to the edges of the box
    source_ = XRenderCreatePicture(dpy_, sourcePixmap_, format, CPRepeat, &attributes);
    // Maps each pixel of the box to the picture's pixel that covers it.
    XTransform scale{};
    scale.matrix[0][0] = XDoubleToFixed(static_cast<double>(rgb.width()) / size.width);
    scale.matrix[1][1] = XDoubleToFixed(static_cast<double>(rgb.height()) / size.height);
    scale.matrix[2][2] = XDoubleToFixed(1);
    XRenderSetPictureTransform(dpy_, source_, &scale);
    XRenderSetPictureFilter(dpy_, source_, FilterNearest, nullptr, 0);
    const auto w = static_cast<unsigned>(size.width);
    const auto h = static_cast<unsigned>(size.height);
    if (pixels <= kMaxBackgroundPixels) {
      const Pixmap background = XCreatePixmap(dpy_, child_, w, h, static_cast<unsigned>(depth_));
      const Picture target = XRenderCreatePicture(dpy_, background, format, 0, nullptr);
      XRenderComposite(dpy_, PictOpSrc, source_, None, target, 0, 0, 0, 0, 0, 0, w, h);
      XRenderFreePicture(dpy_, target);
      StopPaintingExposes();  // the background holds it all
      XSetWindowBackgroundPixmap(dpy_, child_, background);
      XFreePixmap(dpy_, background);
      XClearWindow(dpy_, child_);
      XFlush(dpy_);
      return;
    }
    // Too large to keep: every expose is painted from the picture, stretched by the server.
    window_ = XRenderCreatePicture(dpy_, child_, format, 0, nullptr);
    XSetWindowBackgroundPixmap(dpy_, child_, None);
    XSelectInput(dpy_, child_, StructureNotifyMask | ExposureMask);
    XClearArea(dpy_, child_, 0, 0, 0, 0, True);
    XFlush(dpy_);
  }

 private:
  unsigned long BlueOn(Visual* v) const { return v->blue_mask; }

  // `rgb` in a pixmap of its size on the server; 0 when there is no memory for it here.
  Pixmap Upload(const QImage& rgb) {
    XImage* x = XCreateImage(dpy_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                             static_cast<unsigned>(rgb.width()),
                             static_cast<unsigned>(rgb.height()), 32, 0);
    if (!x) return 0;
    x->data = static_cast<char*>(std::malloc(static_cast<size_t>(x->bytes_per_line) * x->height));
    if (!x->data) {
      XDestroyImage(x);
      return 0;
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
    return pixmap;
  }

  void PaintExposed(const XExposeEvent& e) {
    if (!window_) return;
    XRenderComposite(dpy_, PictOpSrc, source_, None, window_, e.x, e.y, 0, 0, e.x, e.y,
                     static_cast<unsigned>(e.width), static_cast<unsigned>(e.height));
    if (e.count == 0) XFlush(dpy_);
  }

  void StopPaintingExposes() {
    if (window_) {
      XSelectInput(dpy_, child_, StructureNotifyMask);
      XRenderFreePicture(dpy_, window_);
    }
    if (source_) XRenderFreePicture(dpy_, source_);
    if (sourcePixmap_) XFreePixmap(dpy_, sourcePixmap_);
    window_ = source_ = 0;
    sourcePixmap_ = 0;
  }

  void FillImage(XImage* x, const QImage& rgb) const {
    const unsigned long rm = visual_->red_mask, gm = visual_->green_mask, bm = visual_->blue_mask;
    const int w = rgb.width(), h = rgb.height();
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
    if (XQLength(dpy_) > 0) QTimer::singleShot(0, notifier_.get(), [this] { Dispatch(); });
  }

  void Dispatch() {
    while (XPending(dpy_) > 0) {
      XEvent e;
      XNextEvent(dpy_, &e);
      if (e.type == DestroyNotify && host_ && e.xdestroywindow.window == host_) {
        Report(HostEvent::Destroyed);
      } else if (e.type == Expose && child_ && e.xexpose.window == child_) {
        PaintExposed(e.xexpose);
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
  bool render_ = false;
  // While a host too large for a background is shown: the picture on the server and the picture
  // box as a RENDER target.
  Pixmap sourcePixmap_ = 0;
  Picture source_ = 0;
  Picture window_ = 0;
};

}  // namespace

std::unique_ptr<EmbeddedPicture> OpenX11EmbeddedPicture() {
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
