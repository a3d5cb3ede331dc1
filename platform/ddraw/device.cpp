/*
 * Creates and tracks the drawing device's surfaces. Every operation first calls Diag().Enter, so a
 * test can log it or make it fail before any work is done. The device holds weak pointers to what
 * it creates: at most one live primary surface at a time, and all surfaces reachable by
 * LoseSurfaces. Off-screen pixels come from the allocator set through SetSurfaceAllocator, or from
 * process memory when none is set.
 */
#include "platform/ddraw/device.h"

#include <algorithm>

#include "platform/ddraw/diagnostics.h"
#include "platform/services.h"

namespace varnok::ddraw {

namespace {

// Not owned; whoever sets it must keep it alive until it is reset to nullptr.
SurfaceAllocator* g_allocator = nullptr;

class ProcessMemory : public SurfaceAllocator {
 public:
  std::unique_ptr<PixelMemory> Allocate(int width, int height) override {
    return HeapPixels::Create(width, height);
  }
};

SurfaceAllocator& Allocator() {
  static ProcessMemory processMemory;
  return g_allocator ? *g_allocator : processMemory;
}

Size ScreenSize() {
  ScreenMetrics* screen = Sys().screen;
  // Without screen metrics the size is default-constructed, and DirectDrawCreate refuses to create
  // a device.
  return screen ? Size{screen->WidthPx(), screen->HeightPx()} : Size{};
}

}  // namespace

void SetSurfaceAllocator(SurfaceAllocator* allocator) {
  g_allocator = allocator;
}

std::shared_ptr<DirectDraw> DirectDrawCreate() {
  Diag().Enter("DirectDrawCreate");
  if (ScreenSize().IsEmpty()) RaiseError(kDdErrNoDirectDrawHw);
  return std::make_shared<DirectDraw>();
}

void DirectDraw::SetCooperativeLevel(WindowHandle, int32_t flags) {
  Diag().Enter("SetCooperativeLevel", 0, 0, {}, {}, flags);
  if (!(flags & DDSCL_NORMAL)) RaiseError(kDdErrInvalidParams);
}

std::shared_ptr<DirectDrawSurface> DirectDraw::Track(std::shared_ptr<DirectDrawSurface> s) {
  // Dead entries are pruned on each creation so the list does not grow with released surfaces.
  std::erase_if(surfaces_, [](const auto& w) { return w.expired(); });
  surfaces_.push_back(s);
  return s;
}

std::shared_ptr<DirectDrawSurface> DirectDraw::CreateSurface(const SurfaceDescription& desc) {
  Diag().Enter("CreateSurface", 0, 0, {}, {}, desc.Flags);
  if (!(desc.Flags & DDSD_CAPS)) RaiseError(kDdErrInvalidParams);
  const bool sized = (desc.Flags & (DDSD_WIDTH | DDSD_HEIGHT)) == (DDSD_WIDTH | DDSD_HEIGHT);
  if (desc.Caps & DDSCAPS_PRIMARYSURFACE) {
    // The primary surface takes the screen's size, so a width or height in the description is an
    // error.
    if (desc.Flags & (DDSD_WIDTH | DDSD_HEIGHT)) RaiseError(kDdErrInvalidParams);
    // A second primary is refused only while the first is still alive; once it has been released,
    // the weak pointer has expired and a new one may be made.
    if (!primary_.expired()) RaiseError(kDdErrPrimaryExists);
    auto primary = std::make_shared<DirectDrawSurface>(true, ScreenSize(), nullptr);
    primary_ = primary;
    return Track(primary);
  }
  // Off-screen surfaces need the plain caps, both size flags and sides from 1 to kMaxSurfaceSide.
  if (!(desc.Caps & DDSCAPS_OFFSCREENPLAIN) || !sized || desc.Width <= 0 || desc.Height <= 0 ||
      desc.Width > kMaxSurfaceSide || desc.Height > kMaxSurfaceSide) {
    RaiseError(kDdErrInvalidParams);
  }
  std::shared_ptr<PixelMemory> pixels = Allocator().Allocate(desc.Width, desc.Height);
  // An allocator returning null is reported as out of memory.
  if (!pixels) RaiseError(kDdErrOutOfMemory);
  return Track(std::make_shared<DirectDrawSurface>(false, Size{desc.Width, desc.Height}, pixels));
}

std::shared_ptr<DirectDrawSurface> DirectDraw::CreateSurfaceFromPicture(const RgbImage& picture) {
  Diag().Enter("CreateSurfaceFromPicture");
  if (picture.IsNull() || picture.Width() > kMaxSurfaceSide || picture.Height() > kMaxSurfaceSide) {
    RaiseError(kDdErrInvalidParams);
  }
  std::shared_ptr<PixelMemory> pixels = PicturePixels::Create(picture);
  if (!pixels) RaiseError(kDdErrOutOfMemory);
  return Track(
      std::make_shared<DirectDrawSurface>(false, Size{picture.Width(), picture.Height()}, pixels));
}

std::shared_ptr<DirectDrawClipper> DirectDraw::CreateClipper(int32_t flags) {
  Diag().Enter("CreateClipper", 0, 0, {}, {}, flags);
  return std::make_shared<DirectDrawClipper>();
}

void DirectDraw::LoseSurfaces() {
  for (const auto& w : surfaces_) {
    // Surfaces already destroyed fail to lock and are skipped.
    if (auto s = w.lock()) s->MarkLost();
  }
}

}  // namespace varnok::ddraw
