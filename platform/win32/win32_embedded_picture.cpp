// The preview's picture box on Windows: a child window of the host (the Control Panel's preview
// box, usually in another process) that paints its picture, stretched by GDI, whenever it is
// uncovered. A message-only window of the program's own carries the reports to the event loop and
// watches the host on a timer.
#include <cstdint>

#include "platform/desktop/embedded_picture_factory.h"
#include "platform/win32/dib.h"
#include "platform/win32/win_api.h"
#include "platform/win32/window_class.h"

namespace varnok {

namespace {

constexpr wchar_t kPictureClass[] = L"VarnokPreviewPicture";
constexpr wchar_t kWatchClass[] = L"VarnokPreviewWatch";
// Posted to the watch window with a HostEvent in wParam.
constexpr UINT kReport = WM_APP + 1;
constexpr UINT_PTR kWatchTimer = 1;
// A host destroyed without our child being told (or a change of its size) is seen within this.
constexpr UINT kWatchMs = 100;

// Window handles are 32-bit values on 64-bit Windows too, sign-extended (as LongToHandle does).
HWND HwndOf(uint32_t id) {
  return reinterpret_cast<HWND>(static_cast<intptr_t>(static_cast<int32_t>(id)));
}

class Win32EmbeddedPicture : public EmbeddedPicture {
 public:
  Win32EmbeddedPicture() {
    RegisterWindowClass(kPictureClass, PictureProc);
    RegisterWindowClass(kWatchClass, WatchProc);
    watch_ = CreateWindowExW(0, kWatchClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    if (watch_) SetWindowLongPtrW(watch_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }

  ~Win32EmbeddedPicture() override {
    DestroyChild();
    if (watch_) {
      SetWindowLongPtrW(watch_, GWLP_USERDATA, 0);
      DestroyWindow(watch_);
    }
  }

  bool IsWindow(uint32_t window) override { return window != 0 && ::IsWindow(HwndOf(window)); }

  bool IsRootWindow(uint32_t window) override {
    return window != 0 && HwndOf(window) == GetDesktopWindow();
  }

  Size ClientSize(uint32_t window) override {
    return window != 0 ? ClientSizeOf(HwndOf(window)) : Size{};
  }

  void SetParent(uint32_t host, Size size) override {
    if (size.width <= 0 || size.height <= 0) return;
    HWND h = HwndOf(host);
    if (child_ && host_ == h) {
      if (takenBack_) {
        ::SetParent(child_, h);
        takenBack_ = false;
      }
      SetWindowPos(child_, HWND_TOP, 0, 0, size.width, size.height,
                   SWP_NOACTIVATE | SWP_SHOWWINDOW);
      hostSize_ = ClientSizeOf(h);
      return;
    }
    DestroyChild();
    if (!::IsWindow(h)) return;
    host_ = h;
    hostGone_ = false;
    child_ = CreateWindowExW(WS_EX_NOPARENTNOTIFY, kPictureClass, L"Picture1",
                             WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, size.width, size.height,
                             h, nullptr, GetModuleHandleW(nullptr), nullptr);
    // A host destroyed before the child could be made: the timer sees it gone.
    if (child_) SetWindowLongPtrW(child_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    hostSize_ = ClientSizeOf(h);
    if (watch_) SetTimer(watch_, kWatchTimer, kWatchMs, nullptr);
  }

  void TakeBack() override {
    if (!child_ || takenBack_) return;
    takenBack_ = true;
    ShowWindow(child_, SW_HIDE);
    // Out of the host, so that the host's end no longer takes it along.
    ::SetParent(child_, HWND_MESSAGE);
  }

  void SetImage(const RgbImage& image) override {
    Show(image, Size{image.Width(), image.Height()});
  }

  // GDI stretches while painting: no image of the host's size is ever made here.
  void SetStretchedImage(const RgbImage& picture, Size size) override { Show(picture, size); }

 private:
  static Win32EmbeddedPicture* Of(HWND w) {
    return reinterpret_cast<Win32EmbeddedPicture*>(GetWindowLongPtrW(w, GWLP_USERDATA));
  }

  static LRESULT CALLBACK PictureProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    Win32EmbeddedPicture* self = Of(w);
    if (!self) return DefWindowProcW(w, msg, wp, lp);
    switch (msg) {
      case WM_ERASEBKGND:
        return 1;
      case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        self->Paint(dc, ps.rcPaint);
        EndPaint(w, &ps);
        return 0;
      }
      case WM_CLOSE:
        // The host asks the picture box to close: the program decides; the window stays.
        self->Post(HostEvent::CloseRequested);
        return 0;
      case WM_DESTROY:
        // Not by us: the host is being destroyed and takes its children along.
        self->child_ = nullptr;
        self->HostGone();
        return 0;
      default:
        return DefWindowProcW(w, msg, wp, lp);
    }
  }

  static LRESULT CALLBACK WatchProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    Win32EmbeddedPicture* self = Of(w);
    if (!self) return DefWindowProcW(w, msg, wp, lp);
    switch (msg) {
      case kReport:
        if (self->onHostEvent) self->onHostEvent(static_cast<HostEvent>(wp));
        return 0;
      case WM_TIMER:
        if (wp == kWatchTimer) self->Watch();
        return 0;
      default:
        return DefWindowProcW(w, msg, wp, lp);
    }
  }

  void Show(const RgbImage& picture, Size size) {
    picture_ = picture;
    shownSize_ = size;
    if (child_) InvalidateRect(child_, nullptr, FALSE);
  }

  void Paint(HDC dc, const RECT& dirty) const {
    if (!picture_.IsNull() && shownSize_.width > 0 && shownSize_.height > 0) {
      const BITMAPINFO info = TopDownRgb32(picture_.Width(), picture_.Height());
      SetStretchBltMode(dc, COLORONCOLOR);
      StretchDIBits(dc, 0, 0, shownSize_.width, shownSize_.height, 0, 0, picture_.Width(),
                    picture_.Height(), picture_.Bits(), &info, DIB_RGB_COLORS, SRCCOPY);
      ExcludeClipRect(dc, 0, 0, shownSize_.width, shownSize_.height);
    }
    // The picture box's own colour wherever the picture does not reach.
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(dc, &dirty, blue);
    DeleteObject(blue);
  }

  void Watch() {
    if (!host_ || hostGone_) return;
    if (!::IsWindow(host_)) {
      HostGone();
      return;
    }
    const Size now = ClientSizeOf(host_);
    if (!(now == hostSize_)) {
      hostSize_ = now;
      Post(HostEvent::Resized);
    }
  }

  void HostGone() {
    if (hostGone_) return;
    hostGone_ = true;
    if (watch_) KillTimer(watch_, kWatchTimer);
    Post(HostEvent::Destroyed);
  }

  // Reports go through the message queue: they reach the program from the event loop, never
  // from inside one of its calls.
  void Post(HostEvent e) {
    if (watch_) PostMessageW(watch_, kReport, static_cast<WPARAM>(e), 0);
  }

  void DestroyChild() {
    if (!child_) return;
    HWND c = child_;
    child_ = nullptr;
    SetWindowLongPtrW(c, GWLP_USERDATA, 0);
    DestroyWindow(c);
    takenBack_ = false;
  }

  HWND watch_ = nullptr;
  HWND host_ = nullptr;
  HWND child_ = nullptr;
  Size hostSize_;
  bool hostGone_ = false;
  bool takenBack_ = false;
  RgbImage picture_;
  Size shownSize_;
};

}  // namespace

std::unique_ptr<EmbeddedPicture> OpenEmbeddedPicture() {
  return std::make_unique<Win32EmbeddedPicture>();
}

}  // namespace varnok
