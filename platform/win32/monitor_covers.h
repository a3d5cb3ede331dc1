// Plain black, top-most windows over every monitor but the primary one, so that a screen that
// shows no frame stays dark for the whole run. They never take the focus; what input reaches them
// goes to the window procedure they are made with.
#pragma once

#include <vector>

#include "platform/win32/win_api.h"

namespace varnok {

class MonitorCovers {
 public:
  // `windowProc` serves the covers, with `owner` as their GWLP_USERDATA.
  MonitorCovers(WNDPROC windowProc, void* owner) : windowProc_(windowProc), owner_(owner) {}
  ~MonitorCovers() { Clear(); }
  MonitorCovers(const MonitorCovers&) = delete;
  MonitorCovers& operator=(const MonitorCovers&) = delete;

  // Covers the monitors as they are now (after a display change too), shown or not.
  void Cover(bool shown);
  void Hide();
  void MakeTopMost();

  // The primary monitor's rectangle on the desktop.
  static RECT PrimaryMonitor();

 private:
  void Show();
  void Clear();

  WNDPROC windowProc_;
  void* owner_;
  std::vector<HWND> covers_;
};

}  // namespace varnok
