// Surfaces and the clipper of the drawing component.
//
// An off-screen surface holds pixels and remembers which of them changed (its damage). The primary
// surface holds none: it stands for the window bound to it, and a blit onto it shows the source
// there. Because the source's damage says what changed since the last time it was shown, showing a
// frame costs in proportion to what changed, and showing an unchanged frame does nothing at all.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/ddraw/constants.h"
#include "platform/ddraw/pixel_memory.h"
#include "platform/ddraw/present_target.h"
#include "platform/geometry.h"
#include "platform/image/rgb_image.h"

namespace varnok::ddraw {

class DirectDrawClipper {
 public:
  void SetHWnd(int32_t flags, WindowHandle window);
  WindowHandle HWnd() const { return window_; }

 private:
  WindowHandle window_ = 0;
};

class DirectDrawSurface {
 public:
  // Use DirectDraw::CreateSurface / CreateSurfaceFromPicture.
  DirectDrawSurface(bool primary, Size size, std::shared_ptr<PixelMemory> pixels);

  // Copies `sourceRect` of `source` into `dest`, stretched to fit. DDBLT_KEYSRC leaves out the
  // source's key colours.
  void Blt(const DdRect& dest, DirectDrawSurface& source, const DdRect& sourceRect, int32_t flags);
  // Unscaled copy to (x, y); `source` may be this surface, with overlap.
  void BltFast(int32_t x, int32_t y, DirectDrawSurface& source, const DdRect& sourceRect,
               int32_t flags);
  // The picture scaled to fit the surface with its shape kept, centred on black.
  void DrawPicture(const RgbImage& picture);
  void SetColorKey(int32_t flags, const ColorKey& key);
  void SetClipper(std::shared_ptr<DirectDrawClipper> clipper);
  void SetWindow(WindowHandle window);
  // Makes a lost surface usable again; its content is not kept. Does nothing to a surface that is
  // not lost.
  void Restore();

  uint64_t Id() const { return id_; }
  bool IsPrimary() const { return primary_; }
  int Width() const { return size_.width; }
  int Height() const { return size_.height; }
  bool IsLost() const { return lost_; }
  // The pixels of an off-screen surface, read-only (null for the primary).
  std::shared_ptr<const PixelMemory> Pixels() const { return pixels_; }
  // A copy of them (a null picture for the primary).
  RgbImage Copy() const { return pixels_ ? pixels_->Copy() : RgbImage(); }

  // The display has taken the surface's memory away (mode change, tests).
  void MarkLost() { lost_ = true; }

 private:
  void Enter(const char* op, const DirectDrawSurface* source = nullptr, DdRect dest = {},
             DdRect src = {}, int32_t flags = 0);
  void CheckUsable(const DirectDrawSurface* source) const;
  void RequireInside(const DdRect& r) const;
  PixelMemory& Writable();
  void PresentFrom(const DdRect& dest, DirectDrawSurface& source, const DdRect& sourceRect);
  PresentTarget* Window() const;

  uint64_t id_;
  bool primary_;
  Size size_;
  bool lost_ = false;
  std::shared_ptr<PixelMemory> pixels_;
  std::optional<ColorKey> sourceKey_;
  Region damage_;  // changed since this surface was last shown on the primary

  // Primary only: the window and what was shown on it last.
  std::shared_ptr<DirectDrawClipper> clipper_;
  WindowHandle window_ = 0;
  struct Shown {
    uint64_t source = 0;
    WindowHandle window = 0;
    DdRect dest;
    DdRect src;
  } shown_;
};

}  // namespace varnok::ddraw
