// A window that the primary surface shows pixels on. Windows are known to the component by handle,
// so a surface never holds on to a window that has gone.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ddraw/pixel_memory.h"
#include "platform/geometry.h"

namespace varnok::ddraw {

using WindowHandle = uint64_t;

class PresentTarget {
 public:
  PresentTarget();
  virtual ~PresentTarget();
  PresentTarget(const PresentTarget&) = delete;
  PresentTarget& operator=(const PresentTarget&) = delete;

  WindowHandle Handle() const { return handle_; }
  // nullptr when no such window exists (any more).
  static PresentTarget* FromHandle(WindowHandle handle);

  // The client area in device pixels.
  virtual Size ClientSize() const = 0;
  // Shows `region` (in the coordinates of `pixels`, never empty, already clipped to the client
  // area) with pixel (0, 0) of `pixels` at `origin` of the client area. The window may keep
  // `pixels` to redraw what gets uncovered later.
  virtual void Present(const std::shared_ptr<const PixelMemory>& pixels, const Region& region,
                       Point origin) = 0;

 private:
  WindowHandle handle_;
};

}  // namespace varnok::ddraw
