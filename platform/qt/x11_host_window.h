// A window that a screensaver daemon made and hands to the saver to draw into. The saver never
// maps, grabs or reads input from it: it only learns its size, the parts of it that need
// repainting, and that it is gone. These come over an X connection of this object's own, so
// they reach us whatever Qt selects on its connection.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/qt/host_window.h"

namespace varnok {

class X11HostWindow : public HostWindow {
 public:
  // nullptr when there is no X server or no such window.
  static std::unique_ptr<X11HostWindow> Open(uint32_t window);

  virtual uint32_t Id() const = 0;
};

}  // namespace varnok
