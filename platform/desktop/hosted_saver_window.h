// The window a saver run draws into when another program made it: a screensaver daemon's window,
// the root window, or an ordinary window the saver opens for itself (--window). The run never
// maps, grabs or reads input from it; it learns its size, and that it is gone. Frames go
// straight to it, repainted from the last frame where it is uncovered, and a picture can be laid
// over them (the intro splash, which such a run may not show as a window of its own).
// The desktop's backend makes it; only X11 lets one program draw into another's window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ddraw/present_target.h"
#include "platform/geometry.h"
#include "platform/image/rgb_image.h"

namespace varnok {

class HostedSaverWindow {
 public:
  enum class Fault {
    kNone,
    kNoWindow,     // no X server, or no such window
    kWrongVisual,  // the window cannot take our pixels (not a 24-bit true-colour window)
  };

  // The X window `id`, or nullptr with the reason in `fault`.
  static std::unique_ptr<HostedSaverWindow> Open(uint32_t id, Fault& fault);
  // The saver's own window for --window where the program's windows are not X11 windows (a
  // Wayland session): an ordinary top-level window with the caption `title`, placed and sized by
  // the compositor, painted through the toolkit. Closing it counts as the window going away.
  static std::unique_ptr<HostedSaverWindow> OpenOwn(const std::string& title);
  virtual ~HostedSaverWindow() = default;

  // Its size in pixels, as last reported; may differ from the frames' size after a resize.
  virtual Size ClientSize() const = 0;
  virtual ddraw::WindowHandle Handle() = 0;
  // Memory for surfaces that the display server reads without a copy.
  virtual ddraw::SurfaceAllocator* Allocator() = 0;
  // `picture` centred over every frame from now on, shrunk to fit the window if needed.
  virtual void SetOverlay(const RgbImage& picture) = 0;
  virtual void ClearOverlay() = 0;

  // Delivered from the event loop when the window is destroyed.
  std::function<void()> onGone;
};

// True when the program's windows are X11 windows; --window then opens an X window of its own
// (OpenOwnWindow) and draws into it as into a daemon's window.
bool WindowsAreX11();

// Makes and maps an ordinary top-level X window with the caption `title`, 800 x 600 or the screen
// when that is smaller, that the user can move, resize and close; closing it destroys it. Its
// id, or 0 when no X server can be reached; `how` names it for messages.
uint32_t OpenOwnWindow(const std::string& title, std::string& how);

// The window a "--root" run draws into when the daemon names none: the virtual root a window
// manager may have put over the root (the __SWM_VROOT property), else the root window of the
// default screen. 0 when no X server can be reached. `how` says which one was taken.
uint32_t FindRootTarget(std::string& how);

}  // namespace varnok
