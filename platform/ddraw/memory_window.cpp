#include "platform/ddraw/memory_window.h"

#include <cstring>

namespace varnok::ddraw {

MemoryWindow::MemoryWindow(QSize clientSize) : screen_(clientSize, QImage::Format_RGB32) {
  screen_.fill(Qt::black);
}

void MemoryWindow::Resize(QSize clientSize) {
  QImage grown(clientSize, QImage::Format_RGB32);
  grown.fill(Qt::black);
  for (int y = 0; y < std::min(grown.height(), screen_.height()); ++y) {
    std::memcpy(grown.scanLine(y), screen_.constScanLine(y),
                static_cast<size_t>(std::min(grown.width(), screen_.width())) * 4);
  }
  screen_ = grown;
}

void MemoryWindow::Present(const std::shared_ptr<const PixelMemory>& pixels, const QRegion& region,
                           QPoint origin) {
  ++presents;
  lastRegion = region.translated(origin);
  for (const QRect& r : region) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
      std::memcpy(
          reinterpret_cast<uint32_t*>(screen_.scanLine(y + origin.y())) + r.x() + origin.x(),
          pixels->Row(y) + r.x(), static_cast<size_t>(r.width()) * 4);
      pixelsShown += r.width();
    }
  }
}

}  // namespace varnok::ddraw
