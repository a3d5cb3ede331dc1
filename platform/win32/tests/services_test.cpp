/*
 * Tests the Win32 implementations of the program's services, reached through the global Sys():
 * finding a window by its caption, the cursor's show count, the screen saver running flag, the
 * screen size, message box text, the message pump and a timer wait. Each test installs the Win32
 * services in SetUp and puts the earlier services back in TearDown, so tests before and after keep
 * what they had. The tests act on real windows and system settings, reading results back with
 * Win32 calls.
 */
#include "platform/services.h"

#include <gtest/gtest.h>

#include "platform/system_calls.h"
#include "platform/timer.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_services.h"
#include "platform/win32/win_api.h"

namespace varnok {
namespace {

class Win32Services : public ::testing::Test {
 protected:
  void SetUp() override {
    // Taken before installing, so TearDown can restore whatever services the process had.
    saved_ = Sys();
    InstallWin32Services();
  }
  void TearDown() override { Sys() = saved_; }

  static HWND MakeWindow(const wchar_t* caption) {
    // A 10 x 10 popup of the system's STATIC class with no parent, so it is a top-level window
    // whose caption Exists can find; the caller destroys it.
    return CreateWindowExW(0, L"STATIC", caption, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  }

 private:
  Services saved_;
};

TEST_F(Win32Services, FindsATopLevelWindowByItsExactCaption) {
  const char* caption = "The Unofficial Varnok Screensaver";
  EXPECT_FALSE(Sys().windows->Exists(caption));
  HWND w = MakeWindow(Widen(caption).c_str());
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(Sys().windows->Exists(caption));
  // A prefix of the caption is not enough: the whole caption must match.
  EXPECT_FALSE(Sys().windows->Exists("The Unofficial Varnok"));
  DestroyWindow(w);
  EXPECT_FALSE(Sys().windows->Exists(caption));
}

TEST_F(Win32Services, CursorFollowsTheProgramsCountAndComesBack) {
  // The system's display count, read without changing it.
  auto systemCount = [] {
    ::ShowCursor(TRUE);
    // ShowCursor(TRUE) raised the count by one and this lowers it again, returning the count as it
    // was; from 0 it goes to 1, then back to 0, giving 0.
    return ::ShowCursor(FALSE);
  };
  // Clears the program's own hide and show tally, so the first hide below starts from a shown
  // cursor.
  ResetCursorCountForTest();
  const int before = systemCount();
  // The unqualified ShowCursor is the program's own function, not the Win32 call: a second hide
  // leaves the system count where the first one put it.
  ShowCursor(false);
  EXPECT_EQ(systemCount(), before - 1);
  ShowCursor(false);
  EXPECT_EQ(systemCount(), before - 1) << "hidden once, however often the program hides it";
  ShowCursor(true);
  // Two shows after two hides bring the count back to before, not to before + 1.
  ShowCursor(true);
  EXPECT_EQ(systemCount(), before);
  // Leaves the tally at its start for later tests.
  ResetCursorCountForTest();
}

TEST_F(Win32Services, DesktopProtectionTellsTheSystemASaverIsRunning) {
  auto running = [] {
    BOOL on = FALSE;
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETSCREENSAVERRUNNING, 0, &on, 0));
    return on != FALSE;
  };
  ASSERT_NE(Sys().protection, nullptr);
  Sys().protection->SetScreenSaverRunning(true);
  EXPECT_TRUE(running());
  // Turned off at the end so the system is not left with the flag set.
  Sys().protection->SetScreenSaverRunning(false);
  EXPECT_FALSE(running());
}

TEST_F(Win32Services, ScreenIsTheDisplaysSizeInPixels) {
  const char* size = std::getenv("VARNOK_TEST_SCREEN");
  // Given as WIDTHxHEIGHT, e.g. 1024x768; the string built below must match it whole.
  if (!size) GTEST_SKIP() << "VARNOK_TEST_SCREEN (WIDTHxHEIGHT of the display) not set";
  EXPECT_EQ(
      std::to_string(Sys().screen->WidthPx()) + "x" + std::to_string(Sys().screen->HeightPx()),
      size);
}

TEST_F(Win32Services, MessageBoxLinesBreakAtALoneCarriageReturn) {
  // Each lone CR becomes CR LF; a CR already followed by LF is left alone, so the last case gains
  // no second LF.
  const std::pair<const char*, const wchar_t*> cases[] = {
      {"one line", L"one line"},
      {"first\rsecond\r\rError 5", L"first\r\nsecond\r\n\r\nError 5"},
      {"ends\r", L"ends\r\n"},
      {"already\r\nwindows", L"already\r\nwindows"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(MessageBoxText(in), out) << in;
}

TEST_F(Win32Services, PumpDispatchesWindowMessagesOnlyInDoEvents) {
  HWND w = MakeWindow(L"pump test");
  ASSERT_NE(w, nullptr);
  int got = 0;
  // The counter's address goes in the window's user data so the capture-less procedure below can
  // reach it.
  SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&got));
  const auto proc = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_APP) ++*reinterpret_cast<int*>(GetWindowLongPtrW(h, GWLP_USERDATA));
    return DefWindowProcW(h, m, wp, lp);
  };
  // Unary + turns the capture-less lambda into a plain function pointer, the form a window
  // procedure must take.
  SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+proc));
  PostMessageW(w, WM_APP, 0, 0);
  // The posted WM_APP waits in the queue through Sleep; only DoEvents dispatches it.
  Sys().pump->Sleep(20);
  EXPECT_EQ(got, 0) << "sleeping processes no messages";
  Sys().pump->DoEvents();
  EXPECT_EQ(got, 1);
  DestroyWindow(w);
}

TEST_F(Win32Services, WaitingForATimerTakesTheWallTimeButNoProcessorTime) {
  auto cpuMs = [] {
    FILETIME c, e, k, u;
    GetProcessTimes(GetCurrentProcess(), &c, &e, &k, &u);
    auto ms = [](FILETIME f) {
      // FILETIME counts 100-nanosecond units, so dividing by 10000 gives milliseconds; 5,000,000
      // units is 500 ms.
      return ((static_cast<uint64_t>(f.dwHighDateTime) << 32) | f.dwLowDateTime) / 10000;
    };
    return ms(k) + ms(u);
  };
  bool fired = false;
  Timer t(300, [&] { fired = true; });
  t.SetEnabled(true);
  const uint32_t start = timeGetTime();
  const uint64_t cpuStart = cpuMs();
  // Returns once the predicate is true, which the timer's callback makes it after about 300 ms.
  Sys().pump->RunModal([&] { return fired; });
  // Unsigned subtraction gives the right span even if timeGetTime wraps in between.
  const uint32_t waited = timeGetTime() - start;
  EXPECT_GE(waited, 295u);
  EXPECT_LT(waited, 1000u);
  // A busy loop would take about the whole wait.
  EXPECT_LT(cpuMs() - cpuStart, 100u);
}

}  // namespace
}  // namespace varnok
