// A window that exists only in memory: what is presented on it lands in an image. Stands in for
// the screen where no display is at hand, and counts what reaches it.
#pragma once

#include <cstdint>

#include "platform/ddraw/present_target.h"
#include "platform/geometry.h"
#include "platform/image/rgb_image.h"

namespace varnok::ddraw {

class MemoryWindow : public PresentTarget {
 public:
  explicit MemoryWindow(Size clientSize);

  Size ClientSize() const override { return {screen_.Width(), screen_.Height()}; }
  void Present(const std::shared_ptr<const PixelMemory>& pixels, const Region& region,
               Point origin) override;

  // What the window shows (black where nothing was presented).
  const RgbImage& Screen() const { return screen_; }
  void Resize(Size clientSize);

  int presents = 0;         // calls that reached the window
  int64_t pixelsShown = 0;  // pixels copied by them
  Region lastRegion;        // in client coordinates

 private:
  RgbImage screen_;
};

}  // namespace varnok::ddraw
