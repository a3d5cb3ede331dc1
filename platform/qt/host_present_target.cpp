/*
 * Presents frames on another program's X window through an X11Output. It keeps the last frame and
 * its origin, so an uncovered part can be put again without the run drawing anew. An optional
 * overlay picture, fitted and centred by FitOverlay, is put over each frame and each redraw.
 * Clearing the overlay redraws the frame beneath where it was.
 */
#include "platform/qt/host_present_target.h"

#include <cstring>

#include "platform/qt/x11_output.h"

namespace varnok {

namespace {

// Another program's X window: frames and the overlay go straight to the X server.
class X11HostPresentTarget : public HostPresentTarget {
 public:
  X11HostPresentTarget(std::unique_ptr<X11Output> x11, QSize size)
      : x11_(std::move(x11)), size_(size) {}

  ddraw::SurfaceAllocator* Allocator() override { return x11_.get(); }
  Size ClientSize() const override { return {size_.width(), size_.height()}; }
  void SetClientSize(QSize size) override { size_ = size; }

  void Present(const std::shared_ptr<const ddraw::PixelMemory>& pixels, const Region& region,
               Point origin) override {
    // Holding the shared pointer keeps this frame alive for Redraw after the run has moved on to
    // others.
    last_ = pixels;
    lastOrigin_ = origin;
    x11_->Put(*pixels, region, origin);
    // The region is in frame coordinates; moved by origin, it becomes window coordinates, which
    // PutOverlay takes.
    PutOverlay(region.Translated(origin));
  }

  void Redraw(const Region& region) override {
    if (last_) {
      // The window region is moved back into frame coordinates and clipped to the frame. For
      // example, with origin (10,20), an uncovered rectangle at (15,25) reads the frame from
      // (5,5).
      const Region source =
          region.Translated({-lastOrigin_.x, -lastOrigin_.y}) & Rect::FromSize(last_->Size());
      if (!source.IsEmpty()) x11_->Put(*last_, source, lastOrigin_);
    }
    PutOverlay(region);
  }

  void SetOverlay(const QImage& picture) override {
    QPoint origin;
    const QImage fitted = FitOverlay(picture, size_, origin);
    if (fitted.isNull()) return;
    auto pixels = ddraw::HeapPixels::Create(fitted.width(), fitted.height());
    if (!pixels) return;
    for (int y = 0; y < fitted.height(); ++y) {
      // Each row is width × 4 bytes, matching the Format_RGB32 image that FitOverlay returns.
      std::memcpy(pixels->Row(y), fitted.constScanLine(y), static_cast<size_t>(fitted.width()) * 4);
    }
    overlay_ = std::move(pixels);
    overlayOrigin_ = {origin.x(), origin.y()};
    // The overlay is put over the whole window at once, so it shows before the next frame arrives.
    PutOverlay(Rect{0, 0, size_.width(), size_.height()});
  }

  void ClearOverlay() override {
    if (!overlay_) return;
    const Rect was{overlayOrigin_.x, overlayOrigin_.y, overlay_->Width(), overlay_->Height()};
    overlay_.reset();
    // With the overlay gone, Redraw puts the last frame back over the rectangle the overlay
    // covered.
    Redraw(was);
  }

 private:
  void PutOverlay(const Region& region) {
    if (!overlay_) return;
    const Rect place{overlayOrigin_.x, overlayOrigin_.y, overlay_->Width(), overlay_->Height()};
    // The window region is clipped to the overlay's rectangle and moved into the overlay's own
    // coordinates. For example, an overlay at (100,50) and an uncovered rectangle (120,60,10,10)
    // give (20,10,10,10).
    const Region part = (region & place).Translated({-overlayOrigin_.x, -overlayOrigin_.y});
    if (!part.IsEmpty()) x11_->Put(*overlay_, part, overlayOrigin_);
  }

  std::unique_ptr<X11Output> x11_;
  QSize size_;
  std::shared_ptr<const ddraw::PixelMemory> last_;
  Point lastOrigin_;
  std::unique_ptr<ddraw::PixelMemory> overlay_;
  Point overlayOrigin_;
};

}  // namespace

std::unique_ptr<HostPresentTarget> HostPresentTarget::ForWindow(unsigned long window, QSize size) {
  auto x11 = X11Output::ForWindow(window);
  // A null X11Output means the window cannot take these pixels, so the caller gets nullptr too.
  if (!x11) return nullptr;
  return std::make_unique<X11HostPresentTarget>(std::move(x11), size);
}

QImage HostPresentTarget::FitOverlay(const QImage& picture, QSize size, QPoint& origin) {
  // A null result makes SetOverlay return early, keeping any overlay it already had.
  if (picture.isNull() || size.isEmpty()) return {};
  QImage fitted = picture;
  // A preview pane is smaller than the splash: it is shrunk, keeping its shape.
  if (picture.width() > size.width() || picture.height() > size.height()) {
    fitted = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  // For example, a 320×240 window and a 640×400 splash scaled to 320×200 give the origin (0,20).
  origin = {(size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2};
  return fitted.convertToFormat(QImage::Format_RGB32);
}

}  // namespace varnok
