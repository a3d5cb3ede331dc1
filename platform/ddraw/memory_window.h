// A window that exists only in memory: what is presented on it lands in an image. Stands in for
// the screen where no display is at hand, and counts what reaches it.
#pragma once

#include <QImage>

#include "platform/ddraw/present_target.h"

namespace varnok::ddraw {

class MemoryWindow : public PresentTarget {
 public:
  explicit MemoryWindow(QSize clientSize);

  QSize ClientSize() const override { return screen_.size(); }
  void Present(const std::shared_ptr<const PixelMemory>& pixels, const QRegion& region,
               QPoint origin) override;

  // What the window shows (black where nothing was presented).
  const QImage& Screen() const { return screen_; }
  void Resize(QSize clientSize);

  int presents = 0;         // calls that reached the window
  int64_t pixelsShown = 0;  // pixels copied by them
  QRegion lastRegion;       // in client coordinates

 private:
  QImage screen_;
};

}  // namespace varnok::ddraw
