// Frames shown with GDI on a window of the test's own, read back from the window's pixels.
#include "platform/win32/gdi_present_target.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/win32/win_api.h"

namespace varnok {
namespace {

// Surface pixels whose lines are longer than their width, as a surface's may be.
class PaddedFrame {
 public:
  // Each line is width * 4 bytes plus padBytes; with width 100 and 12 bytes of padding, that is
  // 412 bytes. Every byte starts as 0xEE, so padding read as if it were pixels would show up as a
  // colour rather than black.
  PaddedFrame(int width, int height, int padBytes)
      : stride_(width * 4 + padBytes), bytes_(static_cast<size_t>(stride_) * height, 0xEE) {
    // The PixelMemory views bytes_ with the padded stride. It points into this object's vector, so
    // it can be used only while the PaddedFrame lives.
    pixels = std::make_shared<ddraw::PixelMemory>(bytes_.data(), width, height, stride_);
  }
  void Fill(uint32_t rgb) {
    for (int y = 0; y < pixels->Height(); ++y) {
      for (int x = 0; x < pixels->Width(); ++x) Row(y)[x] = 0xFF000000u | rgb;
    }
  }
  // Steps by the stride rather than the width, so row y begins after y whole padded lines.
  uint32_t* Row(int y) { return reinterpret_cast<uint32_t*>(bytes_.data() + y * stride_); }

  std::shared_ptr<ddraw::PixelMemory> pixels;

 private:
  int stride_;
  std::vector<uint8_t> bytes_;
};

// Puts x in the red byte, y in green and 0x55 in blue, so each sample below 256 has its own colour
// and a shifted row or column shows as a mismatch.
uint32_t Pattern(int x, int y) {
  return static_cast<uint32_t>(x << 16 | y << 8 | 0x55);
}

class GdiPresentTargetTest : public ::testing::Test {
 protected:
  // One window for all: Wine takes a while to take a shown window down without a window manager.
  static void SetUpTestSuite() {
    // Registers a class whose procedure is Proc, so painting the window goes through the target
    // under test.
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = L"GdiPresentTargetTest";
    RegisterClassExW(&wc);
    window_ = CreateWindowExW(WS_EX_TOPMOST, L"GdiPresentTargetTest", L"", WS_POPUP, 0, 0, 320, 240,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ShowWindow(window_, SW_SHOW);
  }
  static void TearDownTestSuite() { DestroyWindow(window_); }

  void SetUp() override {
    ASSERT_NE(window_, nullptr);
    target = std::make_unique<GdiPresentTarget>(window_);
    // Proc finds the current test's target through the window's user data. TearDown clears it
    // before the target is destroyed, so later messages fall through to DefWindowProcW.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(target.get()));
    // Black all over: no frame has been shown yet.
    InvalidateRect(window_, nullptr, FALSE);
    UpdateWindow(window_);
    Settle();
  }
  void TearDown() override { SetWindowLongPtrW(window_, GWLP_USERDATA, 0); }

  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    auto* t = reinterpret_cast<GdiPresentTarget*>(GetWindowLongPtrW(w, GWLP_USERDATA));
    // Reports the background as erased only while a target is attached; Paint then covers the area
    // itself.
    if (t && msg == WM_ERASEBKGND) return 1;
    if (t && msg == WM_PAINT) {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(w, &ps);
      // Passes only the invalid rectangle, so the target redraws just what the system asks for.
      t->Paint(dc, ps.rcPaint);
      EndPaint(w, &ps);
      return 0;
    }
    return DefWindowProcW(w, msg, wp, lp);
  }

  static void Settle() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }

  // The window's pixel as 0xRRGGBB.
  static uint32_t Shown(int x, int y) {
    HDC dc = GetDC(window_);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(window_, dc);
    // COLORREF holds red in its low byte. Here it is rebuilt as 0xRRGGBB to compare with Pattern
    // and Fill values, which carry no alpha.
    return static_cast<uint32_t>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
  }

  static inline HWND window_ = nullptr;
  std::unique_ptr<GdiPresentTarget> target;
};

TEST_F(GdiPresentTargetTest, ClientSizeIsTheWindowsClientArea) {
  EXPECT_EQ(target->ClientSize(), (Size{320, 240}));
}

TEST_F(GdiPresentTargetTest, ShowsTheFramesRowsAtTheOrigin) {
  PaddedFrame frame(100, 80, 12);
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 100; ++x) frame.Row(y)[x] = 0xFF000000u | Pattern(x, y);
  }
  // Shown at offset 30,20, so frame pixel (99,79) lands on window pixel (129,99).
  target->Present(frame.pixels, Region(Rect{0, 0, 100, 80}), Point{30, 20});
  const Point samples[] = {{0, 0}, {99, 0}, {0, 79}, {99, 79}, {50, 40}, {1, 78}};
  for (Point p : samples) {
    EXPECT_EQ(Shown(30 + p.x, 20 + p.y), Pattern(p.x, p.y)) << p.x << "," << p.y;
  }
  EXPECT_EQ(Shown(29, 20), 0u) << "left of the frame";
  // Row 100 is the first row below the frame, since 20 + 80 = 100.
  EXPECT_EQ(Shown(30, 100), 0u) << "below the frame";
}

TEST_F(GdiPresentTargetTest, CopiesOnlyTheRegionsRectangles) {
  PaddedFrame frame(200, 150, 0);
  frame.Fill(0xFF0000);
  target->Present(frame.pixels, Region(Rect{0, 0, 200, 150}), Point{0, 0});
  frame.Fill(0x0000FF);
  // The changed rectangles cover x 10..29, y 10..29 and x 120..124, y 60..99. The cases sample
  // just inside and just outside each edge.
  Region changed(Rect{10, 10, 20, 20});
  changed += Rect{120, 60, 5, 40};
  target->Present(frame.pixels, changed, Point{0, 0});
  struct Case {
    int x, y;
    uint32_t rgb;
  };
  const Case cases[] = {
      {10, 10, 0x0000FF},   {29, 29, 0x0000FF},  {30, 29, 0xFF0000},   {29, 30, 0xFF0000},
      {9, 10, 0xFF0000},    {120, 60, 0x0000FF}, {124, 99, 0x0000FF},  {125, 60, 0xFF0000},
      {120, 100, 0xFF0000}, {0, 0, 0xFF0000},    {199, 149, 0xFF0000},
  };
  for (const Case& c : cases) EXPECT_EQ(Shown(c.x, c.y), c.rgb) << c.x << "," << c.y;
}

TEST_F(GdiPresentTargetTest, AnUncoveredWindowGetsTheLastFrameBackAndBlackAroundIt) {
  PaddedFrame frame(100, 80, 4);
  frame.Fill(0x20A040);
  // Covers window x 50..149 and y 40..119.
  target->Present(frame.pixels, Region(Rect{0, 0, 100, 80}), Point{50, 40});
  // Something else drew over the window; then the window is uncovered.
  HDC dc = GetDC(window_);
  RECT all{0, 0, 320, 240};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ReleaseDC(window_, dc);
  ASSERT_EQ(Shown(60, 50), 0xFFFFFFu);
  // Invalidating makes the system send WM_PAINT. Proc hands it to Paint, which must redraw the
  // last frame from its own copy and black everywhere else, for example at (319,239).
  InvalidateRect(window_, nullptr, FALSE);
  UpdateWindow(window_);
  EXPECT_EQ(Shown(50, 40), 0x20A040u);
  EXPECT_EQ(Shown(149, 119), 0x20A040u);
  EXPECT_EQ(Shown(49, 40), 0u);
  EXPECT_EQ(Shown(150, 119), 0u);
  EXPECT_EQ(Shown(319, 239), 0u);
}

}  // namespace
}  // namespace varnok
