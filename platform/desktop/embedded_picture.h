// A picture box inside a window of another program, as a settings program's preview pane asks
// for: a native child window of the host that shows one persistent image. The window system
// repaints it from that image on every expose, without the program drawing again.
// Windows of other programs are known by their 32-bit id. The real ones talk to the X server
// (platform/qt/x11_embedded_picture) or to Windows (platform/win32/win32_embedded_picture);
// tests use a stand-in with a host they control.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/forms/control.h"
#include "platform/image/rgb_image.h"

namespace varnok {

class EmbeddedPicture {
 public:
  enum class HostEvent {
    Destroyed,       // the host window is gone
    Resized,         // the host's client area changed size
    CloseRequested,  // the host asked the picture box to close
  };

  virtual ~EmbeddedPicture() = default;

  // The window still exists on the display server (0 never does).
  virtual bool IsWindow(uint32_t window) = 0;
  // The window is the root window of a screen: the desktop itself, never a preview pane.
  virtual bool IsRootWindow(uint32_t) { return false; }
  // The client area of `window` in pixels; empty when it is no window.
  virtual Size ClientSize(uint32_t window) = 0;
  // Makes the picture box a shown child of `host` at (0, 0) with `size`; called again with a
  // new size it only resizes. From here on the host's events are reported.
  virtual void SetParent(uint32_t host, Size size) = 0;
  // Takes the picture box back out of the host (hidden, not destroyed).
  virtual void TakeBack() = 0;
  // The persistent image, at the picture box's size.
  virtual void SetImage(const RgbImage& image) = 0;
  // The persistent image: `picture` stretched to `size` (the picture box's size), the aspect not
  // kept. This one stretches on the client; a window system that can stretch by itself does so,
  // and then no image of the host's size is ever made in the process.
  virtual void SetStretchedImage(const RgbImage& picture, Size size) {
    RgbImage stretched(size.width, size.height);
    StretchPicture(stretched, 0, 0, size.width, size.height, picture);
    SetImage(stretched);
  }

  // Delivered from the event loop, never from inside a call above.
  std::function<void(HostEvent)> onHostEvent;
};

}  // namespace varnok
