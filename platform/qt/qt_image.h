// The program's pictures as Qt's, for the parts that hand them to Qt.
#pragma once

#include <QImage>

#include "platform/rgb_image.h"

namespace varnok {

// Opaque, in QImage::Format_RGB32.
QImage ToQImage(const RgbImage& image);
// With the top byte of each pixel as its opacity (the program icon), in Format_ARGB32.
QImage ToQImageWithAlpha(const RgbImage& image);
RgbImage FromQImage(const QImage& image);

}  // namespace varnok
