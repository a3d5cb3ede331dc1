// A preview host for the tests under Wine, as the Display control panel makes one: a window of
// its own whose handle the test passes to "/p". It prints "hwnd <handle>", waits for a child
// window (the preview), prints "child <w>x<h> host <w>x<h>" a second later, destroys itself and
// prints "destroyed <Unix time in ms>".
//   preview_host.exe WIDTH HEIGHT
// Exit code 0, or 3 when no child came within 20 s.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr UINT_PTR kPollTimer = 1;
constexpr DWORD kWaitForChildMs = 20000;
constexpr DWORD kChildSettleMs = 1000;
HWND host = nullptr;
DWORD started = 0;
DWORD childSeen = 0;
int exitCode = 0;

// One line on standard output, at once (the test reads it while the host runs).
void Say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

long long UnixMs() {
  FILETIME ft;
  GetSystemTimeAsFileTime(&ft);
  const long long t = (static_cast<long long>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  return (t - 116444736000000000LL) / 10000;
}

void Poll() {
  const HWND child = GetWindow(host, GW_CHILD);
  const DWORD now = GetTickCount();
  if (!child) {
    if (now - started < kWaitForChildMs) return;
    Say("no child");
    exitCode = 3;
  } else {
    if (!childSeen) childSeen = now;
    if (now - childSeen < kChildSettleMs) return;
    RECT placed{}, h{};
    GetWindowRect(child, &placed);
    GetClientRect(host, &h);
    MapWindowPoints(HWND_DESKTOP, host, reinterpret_cast<POINT*>(&placed), 2);
    Say("child " + std::to_string(placed.right - placed.left) + "x" +
        std::to_string(placed.bottom - placed.top) + " at " + std::to_string(placed.left) + "," +
        std::to_string(placed.top) + " host " + std::to_string(h.right) + "x" +
        std::to_string(h.bottom));
  }
  KillTimer(host, kPollTimer);
  DestroyWindow(host);
  Say("destroyed " + std::to_string(UnixMs()));
  PostQuitMessage(exitCode);
}

LRESULT CALLBACK HostProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_TIMER && wp == kPollTimer) {
    Poll();
    return 0;
  }
  return DefWindowProcW(w, msg, wp, lp);
}

}  // namespace

int main(int argc, char** argv) {
  const int width = argc > 1 ? std::atoi(argv[1]) : 152;
  const int height = argc > 2 ? std::atoi(argv[2]) : 112;
  WNDCLASSW wc{};
  wc.lpfnWndProc = HostProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"VarnokPreviewHost";
  wc.hbrBackground = CreateSolidBrush(RGB(255, 0, 255));
  RegisterClassW(&wc);
  RECT r{0, 0, width, height};
  AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
  host = CreateWindowW(wc.lpszClassName, L"Preview host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                       r.right - r.left, r.bottom - r.top, nullptr, nullptr, wc.hInstance, nullptr);
  if (!host) return 2;
  Say("hwnd " + std::to_string(reinterpret_cast<uintptr_t>(host)));
  started = GetTickCount();
  SetTimer(host, kPollTimer, 20, nullptr);
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  return exitCode;
}
