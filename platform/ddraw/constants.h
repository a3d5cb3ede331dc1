// Flags, result codes and the small value types of the drawing component, with the numbers the
// callers pass and test.
#pragma once

#include <cstdint>

#include "platform/errors.h"
#include "platform/geometry.h"

namespace varnok::ddraw {

// SurfaceDescription.Flags: which fields are valid.
inline constexpr int32_t DDSD_CAPS = 0x1;
inline constexpr int32_t DDSD_HEIGHT = 0x2;
inline constexpr int32_t DDSD_WIDTH = 0x4;
// SurfaceDescription.Caps.
inline constexpr int32_t DDSCAPS_OFFSCREENPLAIN = 0x40;
inline constexpr int32_t DDSCAPS_PRIMARYSURFACE = 0x200;
// SetCooperativeLevel.
inline constexpr int32_t DDSCL_ALLOWREBOOT = 0x2;
inline constexpr int32_t DDSCL_NORMAL = 0x8;
// Blt.
inline constexpr int32_t DDBLT_KEYSRC = 0x8000;
inline constexpr int32_t DDBLT_WAIT = 0x1000000;
// BltFast.
inline constexpr int32_t DDBLTFAST_SRCCOLORKEY = 0x1;
inline constexpr int32_t DDBLTFAST_WAIT = 0x10;
// SetColorKey.
inline constexpr int32_t DDCKEY_DESTBLT = 0x2;
inline constexpr int32_t DDCKEY_SRCBLT = 0x8;

// Results besides the two that callers handle (errors.h: kDdErrSurfaceLost, kDdErrWasStillDrawing).
inline constexpr int32_t kDdErrInvalidRect = static_cast<int32_t>(0x88760096u);
inline constexpr int32_t kDdErrNoColorKey = static_cast<int32_t>(0x887600D7u);
inline constexpr int32_t kDdErrPrimaryExists = static_cast<int32_t>(0x88760234u);
inline constexpr int32_t kDdErrUnsupported = static_cast<int32_t>(0x80004001u);

// The largest side of an off-screen surface.
inline constexpr int kMaxSurfaceSide = 16384;

// Rectangles are x, y, width, height.
struct DdRect {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Width = 0;
  int32_t Height = 0;

  Rect ToRect() const { return {X, Y, Width, Height}; }
  bool operator==(const DdRect&) const = default;
};

struct SurfaceDescription {
  int32_t Flags = 0;
  int32_t Caps = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

// Colours as 0xRRGGBB; a source pixel in [LowValue, HighValue] is transparent.
struct ColorKey {
  int32_t LowValue = 0;
  int32_t HighValue = 0;
};

}  // namespace varnok::ddraw
