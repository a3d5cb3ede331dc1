/*
 * Copies each rectangle of a presented region, shifted by the origin, into the in-memory screen
 * image, and counts the calls and pixels. The caller must keep the shifted region inside the
 * screen, because rows are written without bounds checks.
 */
#include "platform/ddraw/memory_window.h"

#include <cstring>

namespace varnok::ddraw {

MemoryWindow::MemoryWindow(Size clientSize) : screen_(clientSize.width, clientSize.height) {}

void MemoryWindow::Resize(Size clientSize) {
  screen_.Resize(clientSize.width, clientSize.height, 0);
}

void MemoryWindow::Present(const std::shared_ptr<const PixelMemory>& pixels, const Region& region,
                           Point origin) {
  ++presents;
  lastRegion = region.Translated(origin);
  for (const Rect& r : region) {
    for (int y = r.top; y < r.Bottom(); ++y) {
      uint32_t* to =
          screen_.Bits() + static_cast<size_t>(y + origin.y) * screen_.Width() + r.left + origin.x;
      const uint32_t* from = pixels->Row(y) + r.left;
      // The top byte is cleared so the screen holds plain 0xRRGGBB values.
      for (int x = 0; x < r.width; ++x) to[x] = from[x] & 0x00FFFFFFu;
      pixelsShown += r.width;
    }
  }
}

}  // namespace varnok::ddraw
