// The preview's picture box on Windows, in a host window of another thread that stands for the
// Control Panel's preview box.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/desktop/embedded_picture_factory.h"
#include "platform/services.h"
#include "platform/win32/win32_services.h"
#include "platform/win32/win_api.h"

namespace varnok {
namespace {

using HostEvent = EmbeddedPicture::HostEvent;
using Clock = std::chrono::steady_clock;

constexpr UINT kDestroyHost = WM_APP + 7;

// A preview box in a window of its own thread, with that thread pumping its messages, as the
// Control Panel's would. The frame around it is shown only when a test looks at pixels: a shown
// top-level window takes Wine two seconds to destroy without a window manager.
class HostThread {
 public:
  HostThread(int clientWidth, int clientHeight, bool shown = false) {
    thread_ = std::thread(
        [this, clientWidth, clientHeight, shown] { Run(clientWidth, clientHeight, shown); });
    while (!ready_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~HostThread() {
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    // The host's end destroys children of this thread: it waits for this thread to take their
    // messages.
    while (!done_) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    thread_.join();
  }
  HWND Window() const { return box_; }
  uint32_t Id() const { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(box_)); }
  // Destroys the preview box, as the Control Panel does when the preview ends.
  void Destroy() { PostMessageW(frame_, kDestroyHost, 0, 0); }

 private:
  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == kDestroyHost) {
      DestroyWindow(GetWindow(w, GW_CHILD));
      return 0;
    }
    return DefWindowProcW(w, msg, wp, lp);
  }

  void Run(int clientWidth, int clientHeight, bool shown) {
    threadId_ = GetCurrentThreadId();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpfnWndProc = Proc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = L"TestPreviewHost";
    RegisterClassExW(&wc);
    frame_ = CreateWindowExW(
        0, L"TestPreviewHost", L"Display Properties", WS_POPUP | (shown ? WS_VISIBLE : 0), 40, 40,
        clientWidth + 40, clientHeight + 40, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    box_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 20, 20, clientWidth,
                           clientHeight, frame_, nullptr, GetModuleHandleW(nullptr), nullptr);
    ready_ = true;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    DestroyWindow(frame_);
    done_ = true;
  }

  std::thread thread_;
  std::atomic<bool> ready_{false};
  std::atomic<bool> done_{false};
  DWORD threadId_ = 0;
  HWND frame_ = nullptr;
  HWND box_ = nullptr;
};

class Win32EmbeddedPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Sys();
    InstallWin32Services();
    picture = OpenEmbeddedPicture();
    ASSERT_NE(picture, nullptr);
    picture->onHostEvent = [this](HostEvent e) {
      EXPECT_FALSE(inCall_) << "reported from inside a call";
      events.push_back(e);
    };
  }
  void TearDown() override {
    picture.reset();
    Sys() = saved_;
  }

  // Pumps as the preview's wait does until `e` has been reported or `ms` have passed; the time
  // it took, or -1.
  int WaitFor(HostEvent e, int ms) {
    const auto start = Clock::now();
    while (Clock::now() - start < std::chrono::milliseconds(ms)) {
      for (HostEvent seen : events) {
        if (seen == e) {
          return static_cast<int>(
              std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
        }
      }
      Sys().pump->DoEvents();
      Sys().pump->Sleep(5);
    }
    return -1;
  }

  void SetParent(const HostThread& host, Size size) {
    inCall_ = true;
    picture->SetParent(host.Id(), size);
    inCall_ = false;
  }

  static HWND ChildOf(const HostThread& host) { return GetWindow(host.Window(), GW_CHILD); }

  std::unique_ptr<EmbeddedPicture> picture;
  std::vector<HostEvent> events;

 private:
  Services saved_;
  bool inCall_ = false;
};

TEST_F(Win32EmbeddedPictureTest, KnowsWindowsAndTheirClientAreas) {
  HostThread host(152, 112);
  EXPECT_TRUE(picture->IsWindow(host.Id()));
  EXPECT_FALSE(picture->IsWindow(0));
  EXPECT_EQ(picture->ClientSize(host.Id()), (Size{152, 112}));
  EXPECT_EQ(picture->ClientSize(0), Size{});
  EXPECT_FALSE(picture->IsRootWindow(host.Id()));
  EXPECT_TRUE(picture->IsRootWindow(
      static_cast<uint32_t>(reinterpret_cast<uintptr_t>(GetDesktopWindow()))));
}

TEST_F(Win32EmbeddedPictureTest, IsAShownChildFillingTheHostsClientArea) {
  HostThread host(152, 112);
  SetParent(host, picture->ClientSize(host.Id()));
  HWND child = ChildOf(host);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(GetParent(child), host.Window());
  EXPECT_TRUE(GetWindowLongW(child, GWL_STYLE) & WS_CHILD);
  EXPECT_TRUE(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE);
  RECT r{};
  GetWindowRect(child, &r);
  POINT topLeft{r.left, r.top};
  ScreenToClient(host.Window(), &topLeft);
  EXPECT_EQ(topLeft.x, 0);
  EXPECT_EQ(topLeft.y, 0);
  GetClientRect(child, &r);
  EXPECT_EQ(r.right, 152);
  EXPECT_EQ(r.bottom, 112);

  // Called again with a new size, it only resizes.
  SetParent(host, Size{100, 50});
  EXPECT_EQ(ChildOf(host), child);
  GetClientRect(child, &r);
  EXPECT_EQ(r.right, 100);
  EXPECT_EQ(r.bottom, 50);
  EXPECT_TRUE(events.empty());
}

TEST_F(Win32EmbeddedPictureTest, PaintsThePictureStretchedToItsSize) {
  HostThread host(152, 112, /*shown=*/true);
  SetParent(host, Size{152, 112});
  // Four quarters of different colours.
  RgbImage still(125, 94, 0x0000ff);
  for (int y = 0; y < 94; ++y) {
    for (int x = 0; x < 125; ++x) {
      still.SetPixel(x, y, (x < 62 ? 0xff0000 : 0x00ff00) | (y < 47 ? 0 : 0x0000ff));
    }
  }
  picture->SetStretchedImage(still, Size{152, 112});
  HWND child = ChildOf(host);
  ASSERT_NE(child, nullptr);
  UpdateWindow(child);
  Sys().pump->DoEvents();
  HDC dc = GetDC(child);
  auto rgb = [&](int x, int y) {
    const COLORREF c = GetPixel(dc, x, y);
    return static_cast<uint32_t>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
  };
  EXPECT_EQ(rgb(0, 0), 0xff0000u);
  EXPECT_EQ(rgb(151, 0), 0x00ff00u);
  EXPECT_EQ(rgb(0, 111), 0xff00ffu);
  EXPECT_EQ(rgb(151, 111), 0x00ffffu);
  // The quarters meet where the picture's do, stretched by 152/125 and 112/94.
  EXPECT_EQ(rgb(73, 54), 0xff0000u);
  EXPECT_EQ(rgb(77, 58), 0x00ffffu);
  ReleaseDC(child, dc);
}

TEST_F(Win32EmbeddedPictureTest, ReportsTheHostsDestructionFromTheEventLoopAtOnce) {
  HostThread host(152, 112);
  SetParent(host, Size{152, 112});
  ASSERT_NE(ChildOf(host), nullptr);
  host.Destroy();
  const int ms = WaitFor(HostEvent::Destroyed, 2000);
  ASSERT_GE(ms, 0) << "no report of the host's end";
  EXPECT_LT(ms, 250);
  EXPECT_FALSE(picture->IsWindow(host.Id()));
  // Once.
  Sys().pump->Sleep(250);
  Sys().pump->DoEvents();
  EXPECT_EQ(std::count(events.begin(), events.end(), HostEvent::Destroyed), 1);
}

TEST_F(Win32EmbeddedPictureTest, ACloseRequestIsReportedAndTheTakenBackBoxOutlivesItsHost) {
  HostThread host(152, 112);
  SetParent(host, Size{152, 112});
  HWND child = ChildOf(host);
  ASSERT_NE(child, nullptr);
  PostMessageW(child, WM_CLOSE, 0, 0);
  ASSERT_GE(WaitFor(HostEvent::CloseRequested, 1000), 0);
  EXPECT_TRUE(IsWindow(child)) << "the close request is the program's to act on";

  picture->TakeBack();
  EXPECT_FALSE(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ(ChildOf(host), nullptr);
  // The host goes without taking the box along; the watch still sees it gone.
  host.Destroy();
  ASSERT_GE(WaitFor(HostEvent::Destroyed, 1000), 0);
  EXPECT_TRUE(IsWindow(child));
}

TEST_F(Win32EmbeddedPictureTest, ReportsAChangeOfTheHostsSize) {
  HostThread host(152, 112);
  SetParent(host, Size{152, 112});
  SetWindowPos(host.Window(), nullptr, 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER);
  ASSERT_GE(WaitFor(HostEvent::Resized, 1000), 0);
  EXPECT_EQ(picture->ClientSize(host.Id()), (Size{200, 150}));
}

TEST_F(Win32EmbeddedPictureTest, AHostThatIsNoWindowGetsNoChild) {
  HWND gone = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  DestroyWindow(gone);
  const auto id = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(gone));
  EXPECT_FALSE(picture->IsWindow(id));
  picture->SetParent(id, Size{10, 10});
  picture->TakeBack();
  picture->SetImage(RgbImage(10, 10));
  Sys().pump->DoEvents();
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace varnok
