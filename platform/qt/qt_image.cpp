/*
 * Converts the program's pictures and regions to Qt's and back: pixels are copied as 32-bit words,
 * one row at a time, and regions are rebuilt one rectangle at a time.
 */
#include "platform/qt/qt_image.h"

#include <vector>

namespace varnok {

namespace {
// Each pixel keeps the bits in alphaMask and has all the others set. With 0x00FFFFFF, the pixel
// 0x00123456 becomes 0xFF123456, which is fully opaque. With 0xFFFFFFFF it is copied unchanged.
// Source rows are read as packed, Width words apart.
QImage Convert(const RgbImage& image, QImage::Format format, uint32_t alphaMask) {
  QImage out(image.Width(), image.Height(), format);
  for (int y = 0; y < image.Height(); ++y) {
    auto* line = reinterpret_cast<uint32_t*>(out.scanLine(y));
    const uint32_t* src = image.Bits() + static_cast<size_t>(y) * image.Width();
    for (int x = 0; x < image.Width(); ++x) line[x] = (src[x] & alphaMask) | ~alphaMask;
  }
  return out;
}
}  // namespace

QImage ToQImage(const RgbImage& image) {
  return Convert(image, QImage::Format_RGB32, 0x00FFFFFFu);
}

QImage ToQImageWithAlpha(const RgbImage& image) {
  return Convert(image, QImage::Format_ARGB32, 0xFFFFFFFFu);
}

RgbImage FromQImage(const QImage& image) {
  // Any input format is converted first, so the loop can read 32-bit words. Each pixel then loses
  // its top byte.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  RgbImage out(rgb.width(), rgb.height());
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const uint32_t*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) out.SetPixel(x, y, line[x] & 0x00FFFFFFu);
  }
  return out;
}

QRegion ToQRegion(const Region& region) {
  std::vector<QRect> rects;
  rects.reserve(region.Rects().size());
  for (const Rect& r : region) rects.emplace_back(r.left, r.top, r.width, r.height);
  QRegion out;
  out.setRects(rects.data(), static_cast<int>(rects.size()));
  return out;
}

Region FromQRegion(const QRegion& region) {
  Region out;
  // Rectangles are joined one by one, so the result covers their union.
  for (const QRect& r : region) out += Rect{r.x(), r.y(), r.width(), r.height()};
  return out;
}

}  // namespace varnok
