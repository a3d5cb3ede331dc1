/*
 * Keeps one black, top-most popup per non-primary monitor in covers_. Cover enumerates the
 * monitors, registers the cover class, then trims, moves or creates windows so that window i
 * follows the i-th secondary monitor. Show, Hide and MakeTopMost act on every window held, and
 * Clear unhooks and destroys them all. Each cover's GWLP_USERDATA holds owner_ for windowProc_,
 * and Clear zeroes it before destroying, so messages sent during destruction see no owner.
 */
#include "platform/win32/monitor_covers.h"

#include "platform/win32/window_class.h"

namespace varnok {

namespace {

constexpr wchar_t kCoverClass[] = L"VarnokMonitorCover";

// Callback for EnumDisplayMonitors, whose LPARAM is the vector Cover passes in; returning TRUE
// keeps the enumeration going, also past a monitor whose info cannot be read.
BOOL CALLBACK AddSecondary(HMONITOR monitor, HDC, LPRECT, LPARAM rects) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info) && !(info.dwFlags & MONITORINFOF_PRIMARY)) {
    reinterpret_cast<std::vector<RECT>*>(rects)->push_back(info.rcMonitor);
  }
  return TRUE;
}

}  // namespace

RECT MonitorCovers::PrimaryMonitor() {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  // The desktop point (0,0) lies on the primary monitor; if the info call fails, the primary
  // screen's size placed at the origin is used instead.
  if (GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info)) {
    return info.rcMonitor;
  }
  return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

void MonitorCovers::Cover(bool shown) {
  std::vector<RECT> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddSecondary, reinterpret_cast<LPARAM>(&monitors));
  RegisterWindowClass(kCoverClass, windowProc_, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // Windows that are there already are moved, so a monitor is never left uncovered in between.
  while (covers_.size() > monitors.size()) {
    DestroyWindow(covers_.back());
    covers_.pop_back();
  }
  for (size_t i = 0; i < monitors.size(); ++i) {
    const RECT& m = monitors[i];
    if (i == covers_.size()) {
      HWND cover = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kCoverClass,
                                   L"", WS_POPUP, m.left, m.top, m.right - m.left, m.bottom - m.top,
                                   nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
      if (!cover) continue;
      SetWindowLongPtrW(cover, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner_));
      covers_.push_back(cover);
    } else {
      SetWindowPos(covers_[i], HWND_TOPMOST, m.left, m.top, m.right - m.left, m.bottom - m.top,
                   SWP_NOACTIVATE);
    }
  }
  if (shown) Show();
}

void MonitorCovers::Show() {
  for (HWND c : covers_) {
    SetWindowPos(c, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  }
}

void MonitorCovers::Hide() {
  for (HWND c : covers_) ShowWindow(c, SW_HIDE);
}

void MonitorCovers::MakeTopMost() {
  for (HWND c : covers_) {
    SetWindowPos(c, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

void MonitorCovers::Clear() {
  for (HWND c : covers_) {
    SetWindowLongPtrW(c, GWLP_USERDATA, 0);
    DestroyWindow(c);
  }
  covers_.clear();
}

}  // namespace varnok
