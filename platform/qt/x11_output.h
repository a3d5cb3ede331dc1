// Drawing straight onto an X11 window from pixels in memory, without Qt's per-window back buffer:
// the frame's own pixels go to the server, and only the rectangles asked for. Pixels allocated
// here live in memory shared with the server, so a put sends a request and no pixel data.
#pragma once

#include <memory>

#include "platform/ddraw/pixel_memory.h"
#include "platform/geometry.h"

namespace varnok {

class X11Output : public ddraw::SurfaceAllocator {
 public:
  // nullptr unless the application runs on X11 with a true-colour 24-bit visual for `window`.
  static std::unique_ptr<X11Output> ForWindow(unsigned long window);
  ~X11Output() override;

  // Surface memory the server can read directly (process memory when that is not offered).
  std::unique_ptr<ddraw::PixelMemory> Allocate(int width, int height) override;

  // Puts `region` of `pixels` (their coordinates) at `origin` of the window, and waits until the
  // server has taken them, so the pixels may change right after.
  void Put(const ddraw::PixelMemory& pixels, const Region& region, Point origin);

  // The server fills whatever the window does not draw itself with black: on mapping, when it is
  // uncovered or grown, and around a frame smaller than the window.
  static void MakeBackgroundBlack(unsigned long window);

 private:
  struct State;
  explicit X11Output(std::unique_ptr<State> state);
  std::unique_ptr<State> s_;
};

}  // namespace varnok
