#include "platform/win32/gdi_present_target.h"

#include "platform/win32/dib.h"
#include "platform/win32/window_class.h"

namespace varnok {

void CopyPixels(HDC dc, const ddraw::PixelMemory& pixels, const Rect& source, Point to) {
  const Rect r = source.Intersected(Rect::FromSize(pixels.Size()));
  if (r.IsEmpty()) return;
  // A top-down bitmap that starts at the rectangle's first row and is exactly as high as the
  // rectangle: no row arithmetic is left to GDI, whose source rows count from the bottom for
  // bottom-up bitmaps. A row of the bitmap is a whole line of the surface (its stride).
  const BITMAPINFO info = TopDownRgb32(static_cast<int>(pixels.BytesPerLine() / 4), r.height);
  const uint8_t* firstRow = pixels.Data() + static_cast<ptrdiff_t>(r.top) * pixels.BytesPerLine();
  SetDIBitsToDevice(dc, to.x + (r.left - source.left), to.y + (r.top - source.top),
                    static_cast<DWORD>(r.width), static_cast<DWORD>(r.height), r.left, 0, 0,
                    static_cast<UINT>(r.height), firstRow, &info, DIB_RGB_COLORS);
}

Size GdiPresentTarget::ClientSize() const {
  return ClientSizeOf(window_);
}

void GdiPresentTarget::Present(const std::shared_ptr<const ddraw::PixelMemory>& pixels,
                               const Region& region, Point origin) {
  last_ = pixels;
  lastOrigin_ = origin;
  HDC dc = GetDC(window_);
  if (!dc) return;
  for (const Rect& r : region) CopyPixels(dc, *pixels, r, {r.left + origin.x, r.top + origin.y});
  ReleaseDC(window_, dc);
  // Wine puts a window's pixels on the screen only when its thread looks at its messages. A look
  // that takes none away and runs no posted message shows the frame now, also before a wait
  // that processes no messages (a transition picture's two seconds).
  MSG m;
  PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE | PM_NOYIELD);
}

void GdiPresentTarget::Paint(HDC dc, const RECT& dirty) const {
  const Rect wanted{dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top};
  Rect frame;
  if (last_) {
    frame = Rect::FromSize(last_->Size()).Translated(lastOrigin_).Intersected(wanted);
    if (!frame.IsEmpty()) {
      CopyPixels(dc, *last_, frame.Translated(-lastOrigin_.x, -lastOrigin_.y), frame.TopLeft());
      ExcludeClipRect(dc, frame.left, frame.top, frame.Right(), frame.Bottom());
    }
  }
  FillRect(dc, &dirty, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  if (!frame.IsEmpty()) SelectClipRgn(dc, nullptr);
}

}  // namespace varnok
