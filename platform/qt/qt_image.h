// The program's pictures as Qt's, for the parts that hand them to Qt.
#pragma once

#include <QImage>
#include <QRegion>

#include "platform/geometry.h"
#include "platform/image/rgb_image.h"

namespace varnok {

// Opaque, in QImage::Format_RGB32.
QImage ToQImage(const RgbImage& image);
// With the top byte of each pixel as its opacity (the program icon), in Format_ARGB32.
QImage ToQImageWithAlpha(const RgbImage& image);
RgbImage FromQImage(const QImage& image);

// Geometry between the program's types and Qt's.
QRegion ToQRegion(const Region& region);
Region FromQRegion(const QRegion& region);
inline QPoint ToQPoint(Point p) {
  return {p.x, p.y};
}
inline QSize ToQSize(Size s) {
  return {s.width, s.height};
}
inline Size FromQSize(QSize s) {
  return {s.width(), s.height()};
}

}  // namespace varnok
