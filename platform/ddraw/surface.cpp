/*
 * Carries out the surface and clipper calls. Each call is logged, checks that no surface involved
 * is lost and that rectangles lie inside their surfaces, then copies pixels through the raster
 * helpers and adds what changed to the destination's damage. A Blt onto the primary goes to
 * PresentFrom instead. PresentFrom finds the bound window, preferring the clipper's over the one
 * from SetWindow. It sends either a freshly stretched frame or, when the same source is shown at
 * the same place again, only that source's damage, which it then clears.
 */
#include "platform/ddraw/surface.h"

#include "platform/ddraw/diagnostics.h"
#include "platform/ddraw/raster.h"

namespace varnok::ddraw {

namespace {
// Ids start at 1, so 0 can mean no source, both in Enter's log and in shown_.source. A freshly
// cleared shown_ therefore never matches a real surface.
uint64_t g_nextSurfaceId = 1;

KeyRange ToRange(const ColorKey& key) {
  // Only the low 24 bits are kept, matching the 0xRRGGBB values that Keyed compares after masking
  // off the alpha byte.
  return {static_cast<uint32_t>(key.LowValue) & 0xFFFFFFu,
          static_cast<uint32_t>(key.HighValue) & 0xFFFFFFu};
}
}  // namespace

void DirectDrawClipper::SetHWnd(int32_t flags, WindowHandle window) {
  Diag().Enter("SetHWnd", 0, 0, {}, {}, flags);
  window_ = window;
}

DirectDrawSurface::DirectDrawSurface(bool primary, Size size, std::shared_ptr<PixelMemory> pixels)
    : id_(g_nextSurfaceId++), primary_(primary), size_(size), pixels_(std::move(pixels)) {
  // A new off-screen surface counts as entirely changed, so its first present sends every pixel;
  // the primary has no pixels and starts with no damage.
  if (pixels_) damage_ = Rect::FromSize(size_);
}

void DirectDrawSurface::Enter(const char* op, const DirectDrawSurface* source, DdRect dest,
                              DdRect src, int32_t flags) {
  Diag().Enter(op, id_, source ? source->id_ : 0, dest, src, flags);
}

void DirectDrawSurface::CheckUsable(const DirectDrawSurface* source) const {
  if (lost_ || (source && source->lost_)) RaiseError(kDdErrSurfaceLost);
}

void DirectDrawSurface::RequireInside(const DdRect& r) const {
  const int64_t right = static_cast<int64_t>(r.X) + r.Width;
  const int64_t bottom = static_cast<int64_t>(r.Y) + r.Height;
  // Edges are summed in 64 bits so a large X plus Width cannot wrap. For example, X = 2147483000
  // with Width = 1000 gives right = 2147484000, which fails the check instead of turning negative.
  if (r.Width <= 0 || r.Height <= 0 || r.X < 0 || r.Y < 0 || right > size_.width ||
      bottom > size_.height) {
    RaiseError(kDdErrInvalidRect);
  }
}

void DirectDrawSurface::Blt(const DdRect& dest, DirectDrawSurface& source, const DdRect& sourceRect,
                            int32_t flags) {
  Enter("Blt", &source, dest, sourceRect, flags);
  CheckUsable(&source);
  // The screen is never read back.
  if (source.primary_) RaiseError(kDdErrUnsupported);
  source.RequireInside(sourceRect);
  std::optional<KeyRange> key;
  if (flags & DDBLT_KEYSRC) {
    if (!source.sourceKey_) RaiseError(kDdErrNoColorKey);
    key = ToRange(*source.sourceKey_);
  }
  if (primary_) {
    // PresentFrom takes no key, so a keyed blit onto the primary is refused rather than shown
    // without its key.
    if (key) RaiseError(kDdErrUnsupported);
    PresentFrom(dest, source, sourceRect);
    return;
  }
  // Only the off-screen path checks dest; on the primary the frame may sit partly outside the
  // window, and PresentFrom clips it instead.
  RequireInside(dest);
  // StretchCopy returns only the pixels that actually differ, so redrawing an identical animation
  // cell adds nothing to the damage.
  damage_ += StretchCopy(*pixels_, dest.ToRect(), *source.pixels_, sourceRect.ToRect(), key);
}

void DirectDrawSurface::BltFast(int32_t x, int32_t y, DirectDrawSurface& source,
                                const DdRect& sourceRect, int32_t flags) {
  const DdRect dest{x, y, sourceRect.Width, sourceRect.Height};
  Enter("BltFast", &source, dest, sourceRect, flags);
  CheckUsable(&source);
  if (primary_ || source.primary_) RaiseError(kDdErrUnsupported);
  source.RequireInside(sourceRect);
  RequireInside(dest);
  std::optional<KeyRange> key;
  if (flags & DDBLTFAST_SRCCOLORKEY) {
    if (!source.sourceKey_) RaiseError(kDdErrNoColorKey);
    key = ToRange(*source.sourceKey_);
  }
  // MoveCopy reports nothing, so unlike Blt the whole destination rectangle is marked changed.
  MoveCopy(*pixels_, {x, y}, *source.pixels_, sourceRect.ToRect(), key);
  damage_ += dest.ToRect();
}

void DirectDrawSurface::DrawPicture(const RgbImage& picture) {
  Enter("DrawPicture");
  CheckUsable(nullptr);
  if (primary_) RaiseError(kDdErrUnsupported);
  if (picture.IsNull()) RaiseError(kDdErrInvalidParams);
  DrawFitted(*pixels_, picture);
  // DrawFitted writes every pixel, picture and black bars alike, so the whole surface becomes
  // damage.
  damage_ = Rect::FromSize(size_);
}

void DirectDrawSurface::SetColorKey(int32_t flags, const ColorKey& key) {
  Enter("SetColorKey", nullptr, {}, {}, flags);
  if (flags & DDCKEY_SRCBLT) {
    // Only the source key is stored; a DDCKEY_DESTBLT key is accepted and dropped, and any other
    // flags are an error.
    sourceKey_ = key;
  } else if (!(flags & DDCKEY_DESTBLT)) {
    RaiseError(kDdErrInvalidParams);
  }
}

void DirectDrawSurface::SetClipper(std::shared_ptr<DirectDrawClipper> clipper) {
  Enter("SetClipper");
  clipper_ = std::move(clipper);
}

void DirectDrawSurface::SetWindow(WindowHandle window) {
  Enter("SetWindow");
  window_ = window;
}

void DirectDrawSurface::Restore() {
  Enter("Restore");
  if (!lost_) return;
  lost_ = false;
  // Clearing what was last shown makes the next present of any source send its whole rectangle,
  // since the window's content is not known after a loss.
  shown_ = {};
  if (pixels_) {
    FillBlack(*pixels_, Rect::FromSize(size_));
    damage_ = Rect::FromSize(size_);
  }
}

PresentTarget* DirectDrawSurface::Window() const {
  // A clipper's window takes priority over one set with SetWindow; handle 0 counts as unset on
  // both.
  const WindowHandle clipped = clipper_ ? clipper_->HWnd() : 0;
  return PresentTarget::FromHandle(clipped ? clipped : window_);
}

void DirectDrawSurface::PresentFrom(const DdRect& dest, DirectDrawSurface& source,
                                    const DdRect& sourceRect) {
  // Only the size is checked here. The position may be negative or beyond the client area, because
  // the region is clipped below.
  if (dest.Width <= 0 || dest.Height <= 0) RaiseError(kDdErrInvalidRect);
  PresentTarget* window = Window();
  if (!window) return;  // no window bound: there is nowhere to show it
  const Rect client = Rect::FromSize(window->ClientSize());

  // Stretched presents use no damage: a scaled copy is made and sent whole each time, and shown_
  // is cleared so the next unscaled present sends everything.
  if (dest.Width != sourceRect.Width || dest.Height != sourceRect.Height) {
    auto scaled = HeapPixels::Create(dest.Width, dest.Height);
    if (!scaled) RaiseError(kDdErrOutOfMemory);
    StretchCopy(*scaled, Rect{0, 0, dest.Width, dest.Height}, *source.pixels_, sourceRect.ToRect());
    const Point origin{dest.X, dest.Y};
    const Region visible =
        Region(Rect{0, 0, dest.Width, dest.Height}) & client.Translated(-origin.x, -origin.y);
    shown_ = {};
    if (!visible.IsEmpty()) window->Present(std::move(scaled), visible, origin);
    return;
  }

  // The same source shown at the same place again: only what changed since needs to go out.
  const Rect src = sourceRect.ToRect();
  // The region stays in source coordinates, so origin is where source pixel (0, 0) lands. For
  // example, dest (192, 144) with sourceRect at (0, 0) gives origin (192, 144).
  const Point origin{dest.X - sourceRect.X, dest.Y - sourceRect.Y};
  const bool again = shown_.source == source.id_ && shown_.window == window->Handle() &&
                     shown_.dest == dest && shown_.src == sourceRect;
  // The damage is read before the next line clears it. A first present, or one at a new place,
  // size or window, sends the whole source rectangle.
  Region region = again ? (source.damage_ & src) : Region(src);
  // The shown part of the damage is cleared whether or not clipping below leaves anything to send.
  source.damage_ -= src;
  shown_ = {source.id_, window->Handle(), dest, sourceRect};
  region &= client.Translated(-origin.x, -origin.y);
  if (!region.IsEmpty()) window->Present(source.pixels_, region, origin);
}

}  // namespace varnok::ddraw
