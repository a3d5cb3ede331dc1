// Pixel copies between surfaces' memory. Rectangles are already checked against both sides.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/ddraw/pixel_memory.h"
#include "platform/geometry.h"
#include "platform/image/rgb_image.h"

namespace varnok::ddraw {

// Source colours [low, high] (0xRRGGBB) that a keyed copy leaves out.
struct KeyRange {
  uint32_t low = 0;
  uint32_t high = 0;
};

// Copies `src` of `from` into `dest` of `to`, stretched by nearest-pixel sampling at pixel centres.
// Nearest sampling keeps a keyed sprite's edges clean and lets separately scaled pieces (backdrop
// strips, sprite cells) meet without seams: no pixel ever blends with one outside its rectangle.
// `from` may be `to`; overlapping rectangles then read the source as it was before the copy.
// Returns where pixels changed (in `to`): an animation cell mostly repeats the one before it, and
// only the rest has to reach the screen.
Region StretchCopy(PixelMemory& to, const Rect& dest, const PixelMemory& from, const Rect& src,
                   const std::optional<KeyRange>& key = std::nullopt);

// Unscaled copy of `src` of `from` to `at` in `to`; `from` may be `to` with any overlap.
void MoveCopy(PixelMemory& to, Point at, const PixelMemory& from, const Rect& src,
              const std::optional<KeyRange>& key = std::nullopt);

// The picture scaled to the largest size that fits `to` with its shape kept, centred, and black
// around it.
void DrawFitted(PixelMemory& to, const RgbImage& picture);

// Where DrawFitted puts a picture of `picture` size on a surface of `surface` size.
Rect FittedRect(Size picture, Size surface);

void FillBlack(PixelMemory& to, const Rect& rect);

// `picture` scaled smoothly to `size` (each colour averaged over the source pixels a target pixel
// covers when shrinking, interpolated between neighbours when enlarging).
RgbImage SmoothScaled(const RgbImage& picture, Size size);

}  // namespace varnok::ddraw
