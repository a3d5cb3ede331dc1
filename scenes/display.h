// The drawing objects of a run: the device, the primary and back surfaces, and the surfaces of the
// scene shown. They live until the process ends, except the scene sheets and the backdrop, which a
// scene change releases.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ddraw/constants.h"
#include "platform/ddraw/device.h"
#include "platform/ddraw/surface.h"
#include "platform/forms/control.h"

namespace varnok {

using SurfacePtr = std::shared_ptr<ddraw::DirectDrawSurface>;

struct DisplayObjects {
  std::shared_ptr<ddraw::DirectDraw> DisplayDevice;
  SurfacePtr PrimarySurface;
  SurfacePtr BackSurface;
  SurfacePtr SceneBackdrop;
  SurfacePtr Scene1Sprites;
  SurfacePtr Scene2SpritesA;
  SurfacePtr Scene2SpritesB;
  SurfacePtr Scene3SpritesA;
  SurfacePtr Scene3SpritesB;
  SurfacePtr Scene4SpritesA;
  SurfacePtr Scene4SpritesB;
  SurfacePtr Scene5SpritesA;
  SurfacePtr Scene5SpritesB;
};

DisplayObjects& Display();

// A design-grid value scaled to drawing-area pixels, rounded halves to even.
int32_t ScaleToPixels(int32_t design, float scale);
// A design-grid rectangle (x, y, width, height) in drawing-area pixels, each value rounded alone.
ddraw::DdRect ScaledRect(int32_t x, int32_t y, int32_t w, int32_t h);
// `r` cut to the pixels of `surface`. On a drawing area far smaller than the design grid a scaled
// rectangle can round to no pixels at all, or reach a pixel past the edge; nothing is drawn for
// an empty one (Width or Height 0). At sizes where every rectangle fits it is `r` unchanged.
ddraw::DdRect InsideOf(const ddraw::DirectDrawSurface& surface, const ddraw::DdRect& r);

// The largest frame a run composes: 8K UHD (7680 x 4320) fits whole; a larger window gets a
// smaller frame (the back surface alone would take gigabytes).
inline constexpr int64_t kMaxFramePixels = int64_t{1} << 25;

// The drawing area of a run inside a window of `window`'s size: the window's size, or with
// `force640` a 640 x 480 frame centred on a wider window. A window beyond what a surface may be
// (ddraw::kMaxSurfaceSide per side, kMaxFramePixels in all) gets a frame within those bounds:
// each side held to the limit, then both shrunk alike; centred on the window (or as near the
// centre as 16-bit window coordinates reach); the rest of the window stays black.
struct FrameArea {
  int16_t width = 0;
  int16_t height = 0;
  int16_t offsetX = 0;
  int16_t offsetY = 0;
};
FrameArea FrameForWindow(Size window, bool force640);

// Back to a process that has drawn nothing (tests).
void ResetScenes();

}  // namespace varnok
