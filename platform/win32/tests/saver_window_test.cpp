// The saver run's window on Windows, driven through the window system's own messages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/ddraw/device.h"
#include "platform/desktop/desktop_saver_window.h"
#include "platform/forms/control.h"
#include "platform/services.h"
#include "platform/win32/win32_services.h"
#include "platform/win32/win_api.h"

namespace varnok {
namespace {

// Must match the wide literal in SetUp's FindWindowW, which finds the window by this caption.
constexpr char kCaption[] = "Saver window under test";

// The defaulted == compares every field, so a wrong code, shift or coordinate fails the
// comparison. Key events leave x and y at 0.
struct Input {
  std::string what;
  int code;  // key code or button
  int shift;
  float x = 0, y = 0;
  bool operator==(const Input&) const = default;
};

// Lets gtest print the Input values it compares when they differ.
std::ostream& operator<<(std::ostream& o, const Input& i) {
  return o << i.what << "(" << i.code << ", " << i.shift << ", " << i.x << ", " << i.y << ")";
}

class Win32SaverWindowTest : public ::testing::Test {
 protected:
  // Saves the current services and installs the Win32 ones; TearDown restores the saved set. Each
  // callback appends to inputs in arrival order, and closings counts close requests.
  void SetUp() override {
    saved_ = Sys();
    InstallWin32Services();
    DesktopSaverWindow::Events events;
    events.keyDown = [this](int16_t k, int16_t s) { inputs.push_back({"keyDown", k, s}); };
    events.keyUp = [this](int16_t k, int16_t s) { inputs.push_back({"keyUp", k, s}); };
    events.mouseDown = [this](int16_t b, int16_t s, float x, float y) {
      inputs.push_back({"mouseDown", b, s, x, y});
    };
    events.mouseMove = [this](int16_t b, int16_t s, float x, float y) {
      inputs.push_back({"mouseMove", b, s, x, y});
    };
    events.closing = [this] { ++closings; };
    window = DesktopSaverWindow::Create(kCaption, std::move(events));
    window->Place();
    window->Show();
    Settle();
    hwnd = FindWindowW(nullptr, L"Saver window under test");
    ASSERT_NE(hwnd, nullptr) << "the program finds its window by caption";
    inputs.clear();  // the pointer's place when the window appeared
  }
  void TearDown() override {
    // The window is destroyed while the Win32 services it was built with are still installed.
    window.reset();
    Sys() = saved_;
  }

  static void Settle() {
    // Three rounds of pumping with 10 ms sleeps let posted messages, and the messages they cause
    // in turn, be handled.
    for (int i = 0; i < 3; ++i) {
      Sys().pump->DoEvents();
      Sys().pump->Sleep(10);
    }
  }

  // The virtual screen the tests run on (VARNOK_TEST_SCREEN, e.g. 1024x768).
  static RECT Screen() {
    const char* s = std::getenv("VARNOK_TEST_SCREEN");
    int w = 1024, h = 768;
    // If parsing stops early, the unparsed numbers keep their defaults; "800x600" gives 800 by
    // 600, and no variable gives 1024 by 768.
    if (s) std::sscanf(s, "%dx%d", &w, &h);
    return RECT{0, 0, w, h};
  }

  std::unique_ptr<DesktopSaverWindow> window;
  HWND hwnd = nullptr;
  std::vector<Input> inputs;
  int closings = 0;

 private:
  Services saved_;
};

TEST_F(Win32SaverWindowTest, IsABorderlessTopMostWindowOverThePrimaryMonitor) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  const RECT screen = Screen();
  EXPECT_EQ(r.left, screen.left);
  EXPECT_EQ(r.top, screen.top);
  EXPECT_EQ(r.right, screen.right);
  EXPECT_EQ(r.bottom, screen.bottom);
  const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME));
  EXPECT_TRUE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_TRUE(IsWindowVisible(hwnd));

  // The drawing component knows it by its handle, at the monitor's size.
  auto* target = ddraw::PresentTarget::FromHandle(window->Handle());
  ASSERT_NE(target, nullptr);
  // The window has no border, so its client area equals the whole screen.
  EXPECT_EQ(target->ClientSize(), (Size{screen.right, screen.bottom}));
  // The window itself is expected to provide no allocator.
  EXPECT_EQ(window->Allocator(), nullptr);

  window->Hide();
  EXPECT_FALSE(IsWindowVisible(hwnd));
}

TEST_F(Win32SaverWindowTest, AFramePresentedThroughItsHandleIsOnTheScreen) {
  auto* target = ddraw::PresentTarget::FromHandle(window->Handle());
  ASSERT_NE(target, nullptr);
  auto frame = ddraw::HeapPixels::Create(64, 48);
  ASSERT_NE(frame, nullptr);
  for (int y = 0; y < 48; ++y) {
    // With alpha in the top byte, 0xFFC08020 is red 0xC0, green 0x80 and blue 0x20 on screen.
    for (int x = 0; x < 64; ++x) frame->Row(y)[x] = 0xFFC08020u;
  }
  target->Present(std::shared_ptr<const ddraw::PixelMemory>(std::move(frame)),
                  Region(Rect{0, 0, 64, 48}), Point{100, 200});
  Settle();
  // Read from the screen, not the window: nothing covers it.
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetPixel(screen, 100, 200), RGB(0xC0, 0x80, 0x20));
  // The 64 x 48 frame at (100,200) ends at (163,247); x 164 is just past it.
  EXPECT_EQ(GetPixel(screen, 163, 247), RGB(0xC0, 0x80, 0x20));
  EXPECT_EQ(GetPixel(screen, 164, 247), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(screen, 5, 5), RGB(0, 0, 0));
  ReleaseDC(nullptr, screen);
}

// The drawing component's path: a 640 x 480 frame centred on the screen, then one sprite moved.
TEST_F(Win32SaverWindowTest, TheComponentShowsItsFrameAndThenOnlyWhatChanged) {
  using namespace ddraw;
  auto dd = DirectDrawCreate();
  auto primary = dd->CreateSurface({DDSD_CAPS, DDSCAPS_PRIMARYSURFACE});
  auto back =
      dd->CreateSurface({DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH, DDSCAPS_OFFSCREENPLAIN, 640, 480});
  auto clipper = dd->CreateClipper(0);
  clipper->SetHWnd(0, window->Handle());
  primary->SetClipper(clipper);
  primary->SetWindow(window->Handle());
  auto sheet = dd->CreateSurfaceFromPicture(RgbImage(640, 480, Rgb(40, 90, 200)));
  back->BltFast(0, 0, *sheet, {0, 0, 640, 480}, DDBLTFAST_WAIT);
  const RECT screen = Screen();
  // Centres the frame; on 1024 x 768 that places it at (192,144).
  const int x0 = (screen.right - 640) / 2, y0 = (screen.bottom - 480) / 2;
  auto show = [&] { primary->Blt({x0, y0, 640, 480}, *back, {0, 0, 640, 480}, DDBLT_WAIT); };
  show();
  Settle();
  HDC dc = GetDC(hwnd);
  EXPECT_EQ(GetPixel(dc, x0, y0), RGB(40, 90, 200));
  EXPECT_EQ(GetPixel(dc, x0 + 639, y0 + 479), RGB(40, 90, 200));
  EXPECT_EQ(GetPixel(dc, x0 - 1, y0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, x0 + 640, y0 + 479), RGB(0, 0, 0));

  // White over the window where the frame is: only the sprite's rectangle is sent again.
  RECT frame{x0, y0, x0 + 640, y0 + 480};
  FillRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  auto sprite = dd->CreateSurfaceFromPicture(RgbImage(34, 72, Rgb(250, 200, 0)));
  back->BltFast(100, 50, *sprite, {0, 0, 34, 72}, DDBLTFAST_WAIT);
  show();
  EXPECT_EQ(GetPixel(dc, x0 + 100, y0 + 50), RGB(250, 200, 0));
  EXPECT_EQ(GetPixel(dc, x0 + 133, y0 + 121), RGB(250, 200, 0));
  EXPECT_EQ(GetPixel(dc, x0 + 134, y0 + 50), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, x0 + 100, y0 + 122), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, x0, y0), RGB(255, 255, 255));
  ReleaseDC(hwnd, dc);
}

TEST_F(Win32SaverWindowTest, KeysArriveWithTheirWindowsKeyCodes) {
  struct Case {
    UINT message;
    WPARAM vk;
    LPARAM flags;
    Input expected;
  };
  // Bit 30 of lParam marks the key as already down (a repeat), and bit 31 marks a release. Bit 29
  // in the Alt+F4 cases marks Alt as held; the low word, 1, is the repeat count.
  constexpr LPARAM kRepeat = 1 << 30;
  constexpr LPARAM kUp = 1u << 31 | 1 << 30;
  const Case cases[] = {
      {WM_KEYDOWN, VK_MULTIPLY, 1, {"keyDown", 0x6A, 0}},
      {WM_KEYDOWN, VK_ADD, 1, {"keyDown", 0x6B, 0}},
      {WM_KEYDOWN, VK_SUBTRACT, 1, {"keyDown", 0x6D, 0}},
      {WM_KEYDOWN, 'A', 1, {"keyDown", 'A', 0}},
      // A held key repeats as presses; it is let go once.
      {WM_KEYDOWN, 'A', 1 | kRepeat, {"keyDown", 'A', 0}},
      {WM_KEYUP, 'A', 1 | kUp, {"keyUp", 'A', 0}},
      // Alt+F4 is a key like the others, not a close.
      {WM_SYSKEYDOWN, VK_F4, 1 | 1 << 29, {"keyDown", VK_F4, 0}},
      {WM_SYSKEYUP, VK_F4, 1 | 1 << 29 | kUp, {"keyUp", VK_F4, 0}},
  };
  // Each message is posted alone, after inputs is cleared, and must produce exactly one event.
  for (const Case& c : cases) {
    inputs.clear();
    PostMessageW(hwnd, c.message, c.vk, c.flags);
    Settle();
    ASSERT_EQ(inputs.size(), 1u) << "message " << c.message << " key " << c.vk;
    EXPECT_EQ(inputs[0], c.expected);
  }
  EXPECT_EQ(closings, 0);
  EXPECT_TRUE(IsWindowVisible(hwnd));
}

// Typed on the keyboard (as the system injects it): the shift state comes with the keys.
TEST_F(Win32SaverWindowTest, TypedKeysCarryTheShiftKeysHeld) {
  // SendInput passes through the system's input handling, so the keyboard state updates with each
  // key. The Shift release reports shift 0 because Shift is no longer held at that point.
  auto key = [](WORD vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return in;
  };
  INPUT typed[] = {key(VK_SHIFT, false), key('Q', false), key('Q', true), key(VK_SHIFT, true)};
  ASSERT_EQ(SendInput(4, typed, sizeof(INPUT)), 4u);
  Settle();
  const std::vector<Input> expected = {{"keyDown", VK_SHIFT, kShiftMask},
                                       {"keyDown", 'Q', kShiftMask},
                                       {"keyUp", 'Q', kShiftMask},
                                       {"keyUp", VK_SHIFT, 0}};
  EXPECT_EQ(inputs, expected);
}

TEST_F(Win32SaverWindowTest, MouseInputArrivesInClientPixelsWithButtonAndShift) {
  struct Case {
    UINT message;
    WPARAM keys;
    int x, y;
    Input expected;
  };
  const Case cases[] = {
      {WM_LBUTTONDOWN,
       MK_LBUTTON | MK_SHIFT,
       30,
       40,
       {"mouseDown", kLeftButton, kShiftMask, 30, 40}},
      {WM_RBUTTONDOWN,
       MK_RBUTTON | MK_CONTROL,
       1023,
       0,
       {"mouseDown", kRightButton, kCtrlMask, 1023, 0}},
      {WM_MBUTTONDOWN, MK_MBUTTON, 7, 8, {"mouseDown", kMiddleButton, 0, 7, 8}},
      {WM_MOUSEMOVE, 0, 512, 384, {"mouseMove", 0, 0, 512, 384}},
      {WM_MOUSEMOVE, MK_LBUTTON, 5, 6, {"mouseMove", kLeftButton, 0, 5, 6}},
  };
  for (const Case& c : cases) {
    inputs.clear();
    // MAKELPARAM puts x in the low word and y in the high word. Only the last event is compared,
    // since handling a message may report more than one.
    PostMessageW(hwnd, c.message, c.keys, MAKELPARAM(c.x, c.y));
    Settle();
    ASSERT_FALSE(inputs.empty()) << "message " << c.message;
    EXPECT_EQ(inputs.back(), c.expected);
  }
}

// Collects visible windows of the cover class and returns TRUE to keep the enumeration going.
BOOL CALLBACK AddCover(HWND w, LPARAM covers) {
  wchar_t cls[64] = {};
  GetClassNameW(w, cls, 64);
  if (std::wstring(cls) == L"VarnokMonitorCover" && IsWindowVisible(w)) {
    reinterpret_cast<std::vector<HWND>*>(covers)->push_back(w);
  }
  return TRUE;
}

// Collects the rectangle of every monitor that is not the primary one.
BOOL CALLBACK AddSecondary(HMONITOR m, HDC, LPRECT, LPARAM rects) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(m, &info);
  if (!(info.dwFlags & MONITORINFOF_PRIMARY)) {
    reinterpret_cast<std::vector<RECT>*>(rects)->push_back(info.rcMonitor);
  }
  return TRUE;
}

std::vector<HWND> ShownCovers() {
  std::vector<HWND> covers;
  EnumWindows(AddCover, reinterpret_cast<LPARAM>(&covers));
  return covers;
}

// Runs with two monitors in tests/wine/two_monitors.sh.
TEST_F(Win32SaverWindowTest, EveryOtherMonitorIsCoveredBlackAndItsInputIsReported) {
  std::vector<RECT> others;
  EnumDisplayMonitors(nullptr, nullptr, AddSecondary, reinterpret_cast<LPARAM>(&others));
  // Needs a second monitor, so it is skipped when there is only one.
  if (others.empty()) GTEST_SKIP() << "one monitor";
  std::vector<HWND> covers = ShownCovers();
  // One cover per secondary monitor, each exactly matching one monitor's rectangle, topmost, and
  // black at its centre.
  ASSERT_EQ(covers.size(), others.size());
  for (HWND c : covers) {
    RECT r{};
    GetWindowRect(c, &r);
    bool onAMonitor = false;
    for (const RECT& m : others) onAMonitor = onAMonitor || EqualRect(&r, &m);
    EXPECT_TRUE(onAMonitor) << r.left << "," << r.top << " " << r.right << "," << r.bottom;
    EXPECT_TRUE(GetWindowLongW(c, GWL_EXSTYLE) & WS_EX_TOPMOST);
    HDC dc = GetDC(c);
    EXPECT_EQ(GetPixel(dc, (r.right - r.left) / 2, (r.bottom - r.top) / 2), RGB(0, 0, 0));
    ReleaseDC(c, dc);
  }

  // Input on a black window counts as input on the saver window, at its place there.
  HWND cover = covers[0];
  RECT r{};
  GetWindowRect(cover, &r);
  PostMessageW(cover, WM_KEYDOWN, 'B', 1);
  PostMessageW(cover, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20));
  Settle();
  ASSERT_GE(inputs.size(), 2u);
  EXPECT_EQ(inputs[0], (Input{"keyDown", 'B', 0}));
  // A point in the cover's client area is shifted by the cover's screen position; a cover at
  // (1024,0) turns (10,20) into (1034,20).
  EXPECT_EQ(inputs[1], (Input{"mouseDown", kLeftButton, 0, static_cast<float>(r.left + 10),
                              static_cast<float>(r.top + 20)}));

  // A display change covers the monitors again, with no window more or less.
  PostMessageW(hwnd, WM_DISPLAYCHANGE, 32, MAKELPARAM(Screen().right, Screen().bottom));
  Settle();
  EXPECT_EQ(ShownCovers().size(), others.size());

  // Hiding the saver window hides every cover too.
  window->Hide();
  EXPECT_TRUE(ShownCovers().empty());
}

TEST_F(Win32SaverWindowTest, ClosingIsReportedOnceAndHidesTheWindow) {
  // The first WM_CLOSE is reported and hides the window without destroying it. A second one, sent
  // while the window is hidden, adds no further report.
  PostMessageW(hwnd, WM_CLOSE, 0, 0);
  Settle();
  EXPECT_EQ(closings, 1);
  EXPECT_FALSE(IsWindowVisible(hwnd));
  EXPECT_TRUE(IsWindow(hwnd)) << "the program unloads it";
  PostMessageW(hwnd, WM_CLOSE, 0, 0);
  Settle();
  EXPECT_EQ(closings, 1);
}

}  // namespace
}  // namespace varnok
