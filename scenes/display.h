// The drawing objects of a run: the device, the primary and back surfaces, and the surfaces of the
// scene shown. They live until the process ends, except the scene sheets and the backdrop, which a
// scene change releases.
#pragma once

#include <memory>

#include "platform/ddraw/device.h"
#include "platform/ddraw/surface.h"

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

// Back to a process that has drawn nothing (tests).
void ResetScenes();

}  // namespace varnok
