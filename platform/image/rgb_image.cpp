/*
 * Holds a picture as one vector of width times height pixels, indexed y * width + x, and draws
 * into it. Every drawing function writes through SetPixel or clips to its own bounds, so
 * coordinates outside the picture are dropped rather than written. Resize builds a new picture and
 * copies the old one into it with DrawPicture.
 */
#include "platform/image/rgb_image.h"

#include <algorithm>
#include <cstdlib>

namespace varnok {

// Negative sizes become 0, which gives an empty pixel vector that IsNull reports.
RgbImage::RgbImage(int width, int height, Colour fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * height_, fill) {}

Colour RgbImage::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void RgbImage::SetPixel(int x, int y, Colour c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

void RgbImage::Fill(Colour c) {
  std::fill(pixels_.begin(), pixels_.end(), c);
}

void RgbImage::Resize(int width, int height, Colour fill) {
  if (width == width_ && height == height_) return;
  RgbImage grown(width, height, fill);
  DrawPicture(grown, 0, 0, *this);
  *this = std::move(grown);
}

void DrawLine(RgbImage& to, int x1, int y1, int x2, int y2, Colour c) {
  // Bresenham, stopping one pixel short of the end point.
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  // This is the line's error term, with dy negative. For example, (0,0) to (3,1) has dx 3, dy -1
  // and err 2: it sets (0,0), (1,0) and (2,1), then stops on reaching (3,1).
  int err = dx + dy;
  int x = x1, y = y1;
  while (x != x2 || y != y2) {
    to.SetPixel(x, y, c);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void DrawBox(RgbImage& to, int x1, int y1, int x2, int y2, Colour c, bool filled) {
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (filled || y == top || y == bottom || x == left || x == right) to.SetPixel(x, y, c);
    }
  }
}

void DrawPicture(RgbImage& to, int x, int y, const RgbImage& from) {
  // x0 and y0 skip source pixels left of or above the target, and x1 and y1 stop at its right or
  // bottom edge. For example, a 10-wide picture at x = -3 in an 8-wide one copies source columns
  // 3..9 to target columns 0..6.
  const int x0 = std::max(0, -x), y0 = std::max(0, -y);
  const int x1 = std::min(from.Width(), to.Width() - x);
  const int y1 = std::min(from.Height(), to.Height() - y);
  for (int sy = y0; sy < y1; ++sy) {
    const uint32_t* src = from.Bits() + static_cast<size_t>(sy) * from.Width();
    uint32_t* dst = to.Bits() + static_cast<size_t>(sy + y) * to.Width() + x;
    std::copy(src + x0, src + x1, dst + x0);
  }
}

void StretchPicture(RgbImage& to, int x, int y, int w, int h, const RgbImage& from) {
  if (w <= 0 || h <= 0 || from.IsNull()) return;
  for (int dy = 0; dy < h; ++dy) {
    // Maps the centre of target row dy to a source row, in 64 bits. For example, h 4 over a source
    // height of 2 gives rows 0, 0, 1, 1.
    const int sy = static_cast<int>((static_cast<int64_t>(2 * dy + 1) * from.Height()) / (2 * h));
    for (int dx = 0; dx < w; ++dx) {
      const int sx = static_cast<int>((static_cast<int64_t>(2 * dx + 1) * from.Width()) / (2 * w));
      to.SetPixel(x + dx, y + dy, from.Pixel(sx, sy));
    }
  }
}

void BlendRect(RgbImage& to, int x, int y, int w, int h, Colour c, int alpha) {
  // x * a / 255 as desktop compositing rounds it, so a veil matches one drawn by a toolkit.
  auto byteMul = [](int v, int a) {
    const int t = v * a + 128;
    // This is v * a / 255, rounded. byteMul(255, 255) is (65153 + 254) >> 8 = 255, so alpha 255
    // gives c and alpha 0 leaves the pixel as it was.
    return (t + (t >> 8)) >> 8;
  };
  auto mix = [&](int under, int over) {
    return byteMul(over, alpha) + byteMul(under, 255 - alpha);
  };
  for (int py = std::max(0, y); py < std::min(to.Height(), y + h); ++py) {
    for (int px = std::max(0, x); px < std::min(to.Width(), x + w); ++px) {
      const Colour u = to.Pixel(px, py);
      to.SetPixel(px, py, Rgb(mix(Red(u), Red(c)), mix(Green(u), Green(c)), mix(Blue(u), Blue(c))));
    }
  }
}

}  // namespace varnok
