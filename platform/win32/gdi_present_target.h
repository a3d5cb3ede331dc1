// A window that frames are shown on with GDI: each present copies only the rectangles that
// changed from the surface's pixels to the window, and the window's paint handler puts the last
// frame back wherever the window is uncovered.
#pragma once

#include <memory>

#include "platform/ddraw/present_target.h"
#include "platform/win32/win_api.h"

namespace varnok {

class GdiPresentTarget : public ddraw::PresentTarget {
 public:
  explicit GdiPresentTarget(HWND window) : window_(window) {}

  Size ClientSize() const override;
  void Present(const std::shared_ptr<const ddraw::PixelMemory>& pixels, const Region& region,
               Point origin) override;

  // The window's WM_PAINT: the last frame where it falls in `dirty` (client pixels), black around
  // it.
  void Paint(HDC dc, const RECT& dirty) const;

 private:
  HWND window_;
  std::shared_ptr<const ddraw::PixelMemory> last_;
  Point lastOrigin_;
};

// Copies `source` (a rectangle of `pixels`) to the device context with its top-left at `to`,
// one pixel for one.
void CopyPixels(HDC dc, const ddraw::PixelMemory& pixels, const Rect& source, Point to);

}  // namespace varnok
