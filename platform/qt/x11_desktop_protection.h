// The desktop protection of a password-protected run on X11: the saver holds the keyboard and
// pointer grabs, so no other program (window manager shortcuts, task switching, other windows)
// gets input until the run ends. The program's own windows keep receiving input while it holds
// them, so the password can be typed. Being grabs, they end with the process whatever way it
// ends.
#pragma once

#include <QTimer>
#include <chrono>

#include "platform/services.h"

namespace varnok {

class X11DesktopProtection : public DesktopProtection {
 public:
  X11DesktopProtection();
  void SetScreenSaverRunning(bool on) override;

  // How long another program's grab (an open menu, say) is waited for before the run goes on
  // without protection.
  static constexpr std::chrono::milliseconds kPatience{3000};
  static constexpr int kRetryMs = 100;

 private:
  void TryGrab();
  void Release();
  void GiveUp();

  QTimer retry_;
  bool wanted_ = false;
  bool keyboardHeld_ = false;
  bool pointerHeld_ = false;
  bool toldUnavailable_ = false;
  std::chrono::steady_clock::time_point firstTry_;
};

}  // namespace varnok
