// The saver run's window on Windows: a borderless top-most popup over the primary monitor that
// shows the drawing component's frames with GDI, and black windows over the other monitors.
#include <windowsx.h>

#include <memory>

#include "platform/desktop/desktop_saver_window.h"
#include "platform/forms/control.h"
#include "platform/win32/gdi_present_target.h"
#include "platform/win32/input_state.h"
#include "platform/win32/monitor_covers.h"
#include "platform/win32/text.h"
#include "platform/win32/win_api.h"
#include "platform/win32/window_class.h"

namespace varnok {

namespace {

constexpr wchar_t kSaverClass[] = L"VarnokSaverWindow";
// Posted to itself on a display change: the monitors are covered again once the burst of
// changes has been delivered.
constexpr UINT kCoverAgain = WM_APP + 1;

class Win32SaverWindow : public DesktopSaverWindow {
 public:
  Win32SaverWindow(const std::string& caption, Events events)
      : caption_(Widen(caption)), events_(std::move(events)), covers_(WindowProc, this) {}

  ~Win32SaverWindow() override {
    if (hwnd_) {
      SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
      DestroyWindow(hwnd_);
    }
  }

  void Place() override {
    const RECT m = MonitorCovers::PrimaryMonitor();
    if (hwnd_) {
      SetWindowPos(hwnd_, HWND_TOPMOST, m.left, m.top, m.right - m.left, m.bottom - m.top,
                   SWP_NOACTIVATE);
      return;
    }
    RegisterWindowClass(kSaverClass, WindowProc);
    hwnd_ = CreateWindowExW(WS_EX_TOPMOST, kSaverClass, caption_.c_str(), WS_POPUP, m.left, m.top,
                            m.right - m.left, m.bottom - m.top, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_) return;
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    target_ = std::make_unique<GdiPresentTarget>(hwnd_);
  }

  void Show() override {
    if (!hwnd_) Place();
    if (!hwnd_) return;
    shown_ = true;
    covers_.Cover(!hidden_);
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    SetFocus(hwnd_);
  }

  void MakeTopMost() override {
    covers_.MakeTopMost();
    if (hwnd_) SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }

  void Hide() override {
    hidden_ = true;
    covers_.Hide();
    if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
  }

  ddraw::WindowHandle Handle() override { return target_ ? target_->Handle() : 0; }
  // GDI copies from process memory as fast as from a DIB section here (see the benchmark), so
  // surfaces stay in the drawing component's own memory.
  ddraw::SurfaceAllocator* Allocator() override { return nullptr; }

 private:
  static LRESULT CALLBACK WindowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<Win32SaverWindow*>(GetWindowLongPtrW(w, GWLP_USERDATA));
    if (self) {
      LRESULT result = 0;
      if (self->OnMessage(w, msg, wp, lp, result)) return result;
    }
    return DefWindowProcW(w, msg, wp, lp);
  }

  // True when the message was handled here, with `result` set. The program's handlers may end
  // the process, or destroy this window, from inside the events: nothing of this object is used
  // after an event has been reported.
  bool OnMessage(HWND w, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        // Every key is the program's, Alt and F10 too: no menu, and Alt+F4 is a key like any
        // other (a protected run asks for the password), not a close.
        Report(events_.keyDown, static_cast<int16_t>(wp), ShiftKeysDown());
        return true;
      case WM_KEYUP:
      case WM_SYSKEYUP:
        Report(events_.keyUp, static_cast<int16_t>(wp), ShiftKeysDown());
        return true;
      case WM_SYSCHAR:
        return true;  // no beep for Alt+letter
      case WM_LBUTTONDOWN:
        ReportMouse(events_.mouseDown, w, kLeftButton, wp, lp);
        return true;
      case WM_RBUTTONDOWN:
        ReportMouse(events_.mouseDown, w, kRightButton, wp, lp);
        return true;
      case WM_MBUTTONDOWN:
        ReportMouse(events_.mouseDown, w, kMiddleButton, wp, lp);
        return true;
      case WM_MOUSEMOVE:
        ReportMouse(events_.mouseMove, w, MouseButtonsHeld(wp), wp, lp);
        return true;
      case WM_MOUSEACTIVATE:
        if (w == hwnd_) return false;
        result = MA_NOACTIVATE;  // a click on a black window leaves the focus on the saver
        return true;
      case WM_DISPLAYCHANGE:
        if (!coverPending_) {
          coverPending_ = true;
          PostMessageW(hwnd_, kCoverAgain, 0, 0);
        }
        return false;
      case kCoverAgain:
        coverPending_ = false;
        CoverAgain();
        return true;
      case WM_CLOSE:
        if (w != hwnd_) return true;  // the black windows close with the saver window only
        Close();
        return true;
      case WM_ERASEBKGND:
        if (w != hwnd_) return false;
        result = 1;  // painted whole by WM_PAINT, without a black flash under the frame first
        return true;
      case WM_PAINT: {
        if (w != hwnd_) return false;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        if (target_) {
          target_->Paint(dc, ps.rcPaint);
        } else {
          FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        }
        EndPaint(w, &ps);
        return true;
      }
      default:
        return false;
    }
  }

  template <typename Event, typename... Args>
  static void Report(const Event& event, Args... args) {
    // A copy: the handler may destroy this window and its events with it.
    Event copy = event;
    if (copy) copy(args...);
  }

  void ReportMouse(const std::function<void(int16_t, int16_t, float, float)>& event, HWND from,
                   int16_t button, WPARAM wp, LPARAM lp) {
    // In this window's client pixels, also from a black window: a move from one monitor to
    // another is one move.
    POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    if (from != hwnd_) MapWindowPoints(from, hwnd_, &p, 1);
    Report(event, button, MouseShift(wp), static_cast<float>(p.x), static_cast<float>(p.y));
  }

  void CoverAgain() {
    // The frame keeps its size: a larger primary monitor shows black beyond it, a smaller one
    // clips it.
    Place();
    covers_.Cover(shown_ && !hidden_);
  }

  void Close() {
    if (hidden_) return;
    hidden_ = true;
    covers_.Hide();
    ShowWindow(hwnd_, SW_HIDE);
    Report(events_.closing);
  }

  std::wstring caption_;
  Events events_;
  HWND hwnd_ = nullptr;
  std::unique_ptr<GdiPresentTarget> target_;
  MonitorCovers covers_;
  bool shown_ = false;
  bool hidden_ = false;
  bool coverPending_ = false;
};

}  // namespace

std::unique_ptr<DesktopSaverWindow> DesktopSaverWindow::Create(const std::string& caption,
                                                               Events events) {
  return std::make_unique<Win32SaverWindow>(caption, std::move(events));
}

}  // namespace varnok
