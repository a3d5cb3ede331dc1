/*
 * Implements the floating-point canvas and its colour helpers. QPainter drawings go onto
 * transparent premultiplied layers that Composite blends pixel by pixel under one of four modes.
 * Copy cuts out a part that remembers its origin, and Place writes it back. ForEach, Paint and
 * ToImage work in picture coordinates, so a part and the whole are drawn and dithered alike.
 * PaintSupersampled and MaskAt add shape drawing from a point test and mask lookups.
 */
#include "canvas.h"

#include <cmath>
#include <stdexcept>

#include "random.h"

namespace varnok::art {

Rgb Hex(uint32_t rgb) {
  // Each byte is scaled to 0 .. 1: for example 0xFF8000 gives (1, 0.502, 0).
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f};
}

float Clamp01(float v) {
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}

float SmoothStep(float e0, float e1, float x) {
  const float t = Clamp01((x - e0) / (e1 - e0));
  // The input is clamped first, then eased: SmoothStep(0, 2, 1) gives t = 0.5 and returns 0.5.
  return t * t * (3 - 2 * t);
}

QColor ToQColor(const Rgb& c, float alpha) {
  QColor q;
  q.setRgbF(Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(alpha));
  return q;
}

Canvas::Canvas(int width, int height, Rgb fill)
    : width_(width), height_(height), px_(static_cast<size_t>(width) * height, fill) {}

Rgb Canvas::Sample(float x, float y) const {
  // Shifting by half a pixel puts pixel centres on exact samples: x = 3.5 returns pixel 3 unmixed,
  // while x = 4.0 mixes pixels 3 and 4 equally. Positions beyond the edges repeat the edge pixels.
  x = std::clamp(x - 0.5f, 0.0f, static_cast<float>(width_ - 1));
  y = std::clamp(y - 0.5f, 0.0f, static_cast<float>(height_ - 1));
  const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
  const int x1 = std::min(x0 + 1, width_ - 1), y1 = std::min(y0 + 1, height_ - 1);
  const float fx = x - x0, fy = y - y0;
  return Mix(Mix(At(x0, y0), At(x1, y0), fx), Mix(At(x0, y1), At(x1, y1), fx), fy);
}

void Canvas::ForEach(const QRect& area, const std::function<void(int, int, Rgb&)>& fn) {
  // rect() is in picture coordinates, so the clip and the callback both use picture positions, and
  // Abs maps them to local storage.
  const QRect r = area.intersected(rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) fn(x, y, Abs(x, y));
}

QImage NewLayer(int width, int height) {
  QImage layer(width, height, QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  return layer;
}

QImage PaintLayer(int width, int height, const std::function<void(QPainter&)>& draw) {
  QImage layer = NewLayer(width, height);
  QPainter p(&layer);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  draw(p);
  p.end();
  return layer;
}

void Canvas::Paint(const std::function<void(QPainter&)>& draw, Blend mode, float opacity) {
  const QPoint o = origin_;
  Composite(PaintLayer(width_, height_,
                       [&](QPainter& p) {
                         // The layer is canvas-sized and local, so drawing code written in picture
                         // coordinates is shifted back by the origin.
                         p.translate(-o.x(), -o.y());
                         draw(p);
                       }),
            0, 0, mode, opacity);
}

void Canvas::Composite(const QImage& layerIn, int ox, int oy, Blend mode, float opacity) {
  const QImage layer = layerIn.format() == QImage::Format_ARGB32_Premultiplied
                           ? layerIn
                           : layerIn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int ly = 0; ly < layer.height(); ++ly) {
    const int y = oy + ly;
    if (y < 0 || y >= height_) continue;
    const auto* line = reinterpret_cast<const QRgb*>(layer.constScanLine(ly));
    for (int lx = 0; lx < layer.width(); ++lx) {
      const int x = ox + lx;
      if (x < 0 || x >= width_) continue;
      const QRgb v = line[lx];
      // The opacity argument scales the alpha here and the colour channels just below, so it
      // scales the layer's contribution in every mode.
      const float a = static_cast<float>(qAlpha(v)) / 255.0f * opacity;
      if (a <= 0) continue;
      // Premultiplied source colour, scaled by the opacity.
      const Rgb s{static_cast<float>(qRed(v)) / 255.0f * opacity,
                  static_cast<float>(qGreen(v)) / 255.0f * opacity,
                  static_cast<float>(qBlue(v)) / 255.0f * opacity};
      Rgb& d = At(x, y);
      switch (mode) {
        case Blend::Over:
          // The source is premultiplied, so it is added as is and only the destination is
          // attenuated.
          d = s + d * (1 - a);
          break;
        case Blend::Add:
          // Add and Over can push channels above 1; nothing clamps them until ToImage.
          d += s;
          break;
        case Blend::Multiply: {
          // Straight colour multiplies where the layer is opaque.
          const Rgb straight = s * (1.0f / a);
          d = Mix(d, d * straight, a);
          break;
        }
        case Blend::Screen: {
          // Screen is applied per channel as d + s - d*s, using the premultiplied source.
          d = {d.r + s.r - d.r * s.r, d.g + s.g - d.g * s.g, d.b + s.b - d.b * s.b};
          break;
        }
      }
    }
  }
}

void Canvas::BlendMasked(const Canvas& src, const QImage& maskIn) {
  const QImage mask = maskIn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // The sizes are compared after the mask is converted, and any mismatch throws instead of
  // blending part of the picture.
  if (mask.size() != QSize(width_, height_) || src.width() != width_ || src.height() != height_)
    throw std::invalid_argument("BlendMasked: sizes differ");
  for (int y = 0; y < height_; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
    for (int x = 0; x < width_; ++x) {
      const float a = static_cast<float>(qAlpha(line[x])) / 255.0f;
      // Each pixel moves toward src in proportion to the mask's alpha; a fully opaque mask pixel
      // copies src outright.
      if (a > 0) At(x, y) = Mix(At(x, y), src.At(x, y), a);
    }
  }
}

Canvas Canvas::Copy(const QRect& area) const {
  // The area must lie wholly inside, and the copy records the area's top-left corner as its
  // origin, so Abs and Place address the same pixels.
  if (!rect().contains(area)) throw std::invalid_argument("Copy: area outside the canvas");
  Canvas out(area.width(), area.height());
  out.origin_ = area.topLeft();
  for (int y = 0; y < area.height(); ++y)
    for (int x = 0; x < area.width(); ++x) out.At(x, y) = Abs(area.x() + x, area.y() + y);
  return out;
}

void Canvas::Place(const Canvas& src) {
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) {
      const QPoint p = src.origin() + QPoint(x, y);
      // Pixels of src that fall outside this canvas are skipped.
      if (rect().contains(p)) Abs(p.x(), p.y()) = src.At(x, y);
    }
}

QImage Canvas::ToImage(const QRect& area) const {
  QImage img(area.width(), area.height(), QImage::Format_RGB888);
  for (int iy = 0; iy < area.height(); ++iy) {
    uchar* line = img.scanLine(iy);
    const int y = area.y() + iy;
    for (int ix = 0; ix < area.width(); ++ix) {
      const int x = area.x() + ix;
      const Rgb& c = Abs(x, y);
      // The dither offset is derived from Hash01 of the absolute position and a fixed constant,
      // then centred by subtracting 0.5. For a channel value of 0.5, 127.5 + 0.5 + d floors to 128
      // when d is at least 0, and to 127 when d is negative.
      const float d = Hash01(x, y, 0xD17Eu) - 0.5f;
      auto q = [d](float v) {
        const float s = std::floor(v * 255.0f + 0.5f + d);
        return static_cast<uchar>(s < 0 ? 0 : (s > 255 ? 255 : s));
      };
      line[3 * ix] = q(c.r);
      line[3 * ix + 1] = q(c.g);
      line[3 * ix + 2] = q(c.b);
    }
  }
  return img;
}

}  // namespace varnok::art

namespace varnok::art {

float MaskAt(const QImage& mask, int x, int y) {
  // Points outside the mask count as zero coverage.
  if (x < 0 || y < 0 || x >= mask.width() || y >= mask.height()) return 0;
  return static_cast<float>(qAlpha(reinterpret_cast<const QRgb*>(mask.constScanLine(y))[x])) /
         255.0f;
}

void PaintSupersampled(Canvas& canvas, const QRect& area, int ss,
                       const std::function<bool(float, float, Rgb&)>& fn) {
  const float step = 1.0f / static_cast<float>(ss);
  canvas.ForEach(area, [&](int x, int y, Rgb& out) {
    Rgb sum;
    int hits = 0;
    for (int j = 0; j < ss; ++j)
      for (int i = 0; i < ss; ++i) {
        Rgb c;
        // Sample points sit at sub-pixel centres: with ss = 2 the offsets are 0.25 and 0.75 on
        // each axis.
        if (fn(x + (i + 0.5f) * step, y + (j + 0.5f) * step, c)) {
          sum += c;
          ++hits;
        }
      }
    if (hits == 0) return;
    // Coverage is the share of samples inside the shape, and the average of their colours is
    // blended in by it. With ss = 4 and 12 hits, cover is 0.75.
    const float cover = static_cast<float>(hits) / static_cast<float>(ss * ss);
    out = Mix(out, sum * (1.0f / static_cast<float>(hits)), cover);
  });
}

}  // namespace varnok::art
