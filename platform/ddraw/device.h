// The drawing component's device: creates the surfaces and clippers of a run.
#pragma once

#include <memory>
#include <vector>

#include "platform/ddraw/constants.h"
#include "platform/ddraw/pixel_memory.h"
#include "platform/ddraw/surface.h"
#include "platform/image/rgb_image.h"

namespace varnok::ddraw {

class DirectDraw {
 public:
  // Only DDSCL_NORMAL (windowed) is offered; the display mode is never changed.
  void SetCooperativeLevel(WindowHandle window, int32_t flags);
  // The primary surface (the screen, shown through the window bound to it) or an off-screen
  // plain surface of the described size, black.
  std::shared_ptr<DirectDrawSurface> CreateSurface(const SurfaceDescription& desc);
  // An off-screen surface of the picture's size holding it.
  std::shared_ptr<DirectDrawSurface> CreateSurfaceFromPicture(const RgbImage& picture);
  std::shared_ptr<DirectDrawClipper> CreateClipper(int32_t flags);

  // Every surface of this device that still exists becomes lost, as after a display change.
  void LoseSurfaces();

 private:
  std::shared_ptr<DirectDrawSurface> Track(std::shared_ptr<DirectDrawSurface> s);
  std::vector<std::weak_ptr<DirectDrawSurface>> surfaces_;
  std::weak_ptr<DirectDrawSurface> primary_;
};

// Opens the default display.
std::shared_ptr<DirectDraw> DirectDrawCreate();

// Where off-screen surfaces get their pixels; nullptr (the default) is process memory.
void SetSurfaceAllocator(SurfaceAllocator* allocator);

}  // namespace varnok::ddraw
