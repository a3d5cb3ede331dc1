// Another program's window as the window the primary surface shows frames on: a screensaver
// daemon's window for a hosted run. Frames go straight to it; a picture can be laid over the
// frames (the intro splash, which a hosted run may not show as a window of its own).
#pragma once

#include <QImage>
#include <QRegion>
#include <memory>

#include "platform/ddraw/present_target.h"
#include "platform/qt/x11_output.h"

namespace varnok {

class HostPresentTarget : public ddraw::PresentTarget {
 public:
  // nullptr when the window cannot take our pixels (no X11, or a visual we cannot write).
  static std::unique_ptr<HostPresentTarget> ForWindow(unsigned long window, QSize size);

  // Memory for surfaces that the display server reads without a copy.
  ddraw::SurfaceAllocator* Allocator() { return x11_.get(); }

  Size ClientSize() const override { return {size_.width(), size_.height()}; }
  void SetClientSize(QSize size) { size_ = size; }
  void Present(const std::shared_ptr<const ddraw::PixelMemory>& pixels, const Region& region,
               Point origin) override;

  // The last frame again, and the overlay, where the window was uncovered.
  void Redraw(const Region& region);

  // `picture` centred over every frame from now on, shrunk to fit the window if needed.
  void SetOverlay(const QImage& picture);
  void ClearOverlay();

 private:
  HostPresentTarget(std::unique_ptr<X11Output> x11, QSize size);
  void PutOverlay(const Region& region);

  std::unique_ptr<X11Output> x11_;
  QSize size_;
  std::shared_ptr<const ddraw::PixelMemory> last_;
  Point lastOrigin_;
  std::unique_ptr<ddraw::PixelMemory> overlay_;
  Point overlayOrigin_;
};

}  // namespace varnok
