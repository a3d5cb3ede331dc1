// The forms layer on Windows' own controls: a form is a top-level window, labels are drawn by
// the form, check boxes, buttons, scroll bars and text boxes are the system's controls, and
// picture boxes and images show the program's own pictures. The program's pixel positions are
// scaled by the screen's DPI (96 is one to one).
#pragma once

#include "platform/forms/backend.h"
#include "platform/win32/win_api.h"

namespace varnok {

class Win32Forms : public FormsBackend {
 public:
  std::unique_ptr<ControlPeer> CreatePeer(Control& control) override;
  Size TextSize(const Font& font, const std::string& text) override;
  Colour GetSystemColour(SystemColour which) override;
  Rect ScreenArea() override;
  void SetWaitCursor(bool on) override;
  uint32_t DoubleClickTime() override;

 protected:
  void DrawTextOn(RgbImage& to, int x, int y, const Font& font, Colour colour,
                  const std::string& text) override;
};

// Installs the Windows forms backend.
void InstallWin32Forms();

// Device pixels per program pixel.
double Win32FormsScale();

// The control (or form) shown by one of the program's windows; nullptr for any other window.
Control* Win32FormsControlOf(HWND window);

}  // namespace varnok
