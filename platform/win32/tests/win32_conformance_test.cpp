// The conformance table on Windows' own controls: the pointer and the keys given through the
// system's input queue (SendInput), as a user gives them, and what the windows show read back
// from the windows themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/forms/conformance/conformance.h"
#include "platform/forms/input.h"
#include "platform/services.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_forms.h"
#include "platform/win32/win32_services.h"
#include "platform/win32/win_api.h"

namespace varnok {
namespace {

HWND WindowOf(const Control& c) {
  return c.Peer() != nullptr ? reinterpret_cast<HWND>(c.Peer()->NativeHandle()) : nullptr;
}

// Every character of the window's font as wide as the next: what GDI chose, not what was asked.
bool FixedPitchOf(HWND h) {
  HDC dc = GetDC(h);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0)));
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  return (tm.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0;  // the bit is set for variable pitch
}

class Win32Driver : public InputDriver {
 public:
  void Show(Form& form) override {
    form.Show();
    form.Activate();
  }
  void MoveTo(Form& form, float x, float y) override {
    POINT p = ScreenPoint(form, x, y);
    SetCursorPos(p.x, p.y);
    // Normalised so that the system's own rounding down lands on the pixel.
    const int w = GetSystemMetrics(SM_CXSCREEN);
    const int h = GetSystemMetrics(SM_CYSCREEN);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = static_cast<LONG>((static_cast<int64_t>(p.x) * 65536 + w - 1) / w);
    in.mi.dy = static_cast<LONG>((static_cast<int64_t>(p.y) * 65536 + h - 1) / h);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof in);
  }
  void Button(Form&, float, float, int16_t button, bool down) override {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = Flag(button, down);
    SendInput(1, &in, sizeof in);
  }
  void DoubleClick(Form&, float, float) override {
    std::vector<INPUT> in(4);
    for (size_t i = 0; i < in.size(); ++i) {
      in[i].type = INPUT_MOUSE;
      in[i].mi.dwFlags = Flag(kLeftButton, i % 2 == 0);
    }
    SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
  }
  void Key(int16_t keyCode, bool down) override { Send(static_cast<WORD>(keyCode), down); }
  void Type(const std::string& text) override {
    for (char ch : text) {
      const SHORT scan = VkKeyScanW(static_cast<wchar_t>(ch));
      const bool shift = (scan & 0x100) != 0;
      if (shift) Send(VK_SHIFT, true);
      Send(static_cast<WORD>(scan & 0xFF), true);
      Send(static_cast<WORD>(scan & 0xFF), false);
      if (shift) Send(VK_SHIFT, false);
      Settle();
    }
  }
  // The input queue is emptied, and the program has handled everything, a few times over.
  void Settle() override {
    for (int i = 0; i < 6; ++i) {
      Sys().pump->DoEvents();
      Sys().pump->Sleep(10);
    }
  }
  NativeView Native(const Control& c) override {
    NativeView v;
    HWND h = WindowOf(c);
    if (h == nullptr) {
      // A label has no window: its form draws it from the control's values.
      return ControlView(c);
    }
    RECT r;
    GetWindowRect(h, &r);
    MapWindowPoints(nullptr, WindowOf(const_cast<Control&>(c).OwnerForm()),
                    reinterpret_cast<POINT*>(&r), 2);
    const double s = Win32FormsScale();
    auto unscaled = [s](LONG n) { return static_cast<int>(std::lround(n / s)); };
    v.rect = {unscaled(r.left), unscaled(r.top), unscaled(r.right - r.left),
              unscaled(r.bottom - r.top)};
    v.visible = IsWindowVisible(h) != FALSE;
    v.enabled = IsWindowEnabled(h) != FALSE;
    v.text = WindowText(h);
    v.fixedPitch = FixedPitchOf(h);
    const LONG_PTR style = GetWindowLongPtrW(h, GWL_STYLE);
    switch (c.Kind()) {
      case ControlKind::CheckBox:
        v.value = SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
        break;
      case ControlKind::HScrollBar:
        v.value = GetScrollPos(h, SB_CTL);
        break;
      case ControlKind::TextBox:
        v.multiLine = (style & ES_MULTILINE) != 0;
        v.locked = (style & ES_READONLY) != 0;
        break;
      default:
        break;
    }
    return v;
  }

 private:
  static POINT ScreenPoint(Form& form, float x, float y) {
    const double s = Win32FormsScale();
    POINT p{static_cast<LONG>(std::lround(x * s)), static_cast<LONG>(std::lround(y * s))};
    ClientToScreen(WindowOf(form), &p);
    return p;
  }
  static DWORD Flag(int16_t button, bool down) {
    switch (button) {
      case kRightButton:
        return down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
      case kMiddleButton:
        return down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP;
      default:
        return down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    }
  }
  static void Send(WORD vk, bool down) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &in, sizeof in);
  }
};

class Win32Conformance : public ::testing::TestWithParam<ConformanceCase> {
 protected:
  void SetUp() override {
    saved_ = Sys();
    InstallWin32Services();
  }
  void TearDown() override { Sys() = saved_; }
  Services saved_;
};

TEST_P(Win32Conformance, RaisesWhatTheTableSays) {
  Win32Driver driver;
  EXPECT_EQ(RunConformanceCase(driver, GetParam()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Win32Conformance, ::testing::ValuesIn(ConformanceCases()),
                         [](const auto& info) { return ConformanceTestName(info.param); });

}  // namespace
}  // namespace varnok
