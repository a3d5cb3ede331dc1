// A floating-point RGB picture that the scenes are composed on. Shapes are drawn with QPainter
// onto transparent layers and blended in; per-pixel work (textures, lighting) writes the floats
// directly. Conversion to 8 bits adds a fixed, position-hashed dither so that dark gradients do
// not band and the same pixel always gets the same value.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace varnok::art {

struct Rgb {
  float r = 0, g = 0, b = 0;

  Rgb& operator+=(const Rgb& o) {
    r += o.r;
    g += o.g;
    b += o.b;
    return *this;
  }
  Rgb& operator*=(float s) {
    r *= s;
    g *= s;
    b *= s;
    return *this;
  }
  float Luma() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

inline Rgb operator+(Rgb a, const Rgb& b) {
  return a += b;
}
inline Rgb operator-(const Rgb& a, const Rgb& b) {
  return {a.r - b.r, a.g - b.g, a.b - b.b};
}
inline Rgb operator*(Rgb a, float s) {
  return a *= s;
}
inline Rgb operator*(float s, Rgb a) {
  return a *= s;
}
inline Rgb operator*(const Rgb& a, const Rgb& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b};
}
inline Rgb Mix(const Rgb& a, const Rgb& b, float t) {
  return a + (b - a) * t;
}

// 0xRRGGBB to a colour.
Rgb Hex(uint32_t rgb);
QColor ToQColor(const Rgb& c, float alpha = 1.0f);

float Clamp01(float v);
float SmoothStep(float e0, float e1, float x);

enum class Blend { Over, Add, Multiply, Screen };

class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height, Rgb fill = {});

  int width() const { return width_; }
  int height() const { return height_; }
  // Where this canvas sits in the picture it was copied from (0, 0 for a whole picture).
  // ForEach, Paint and the dither work in those picture coordinates, so a part can be redrawn
  // with the same code that drew the whole.
  QPoint origin() const { return origin_; }
  QRect rect() const { return {origin_.x(), origin_.y(), width_, height_}; }

  // Pixel access in local coordinates (0 .. width-1, 0 .. height-1).
  Rgb& At(int x, int y) { return px_[static_cast<size_t>(y) * width_ + x]; }
  const Rgb& At(int x, int y) const { return px_[static_cast<size_t>(y) * width_ + x]; }
  // Pixel access in picture coordinates.
  Rgb& Abs(int x, int y) { return At(x - origin_.x(), y - origin_.y()); }
  const Rgb& Abs(int x, int y) const { return At(x - origin_.x(), y - origin_.y()); }
  // Bilinear sample with clamped edges, local coordinates.
  Rgb Sample(float x, float y) const;

  // Calls fn(x, y, pixel) for every pixel of `area` (clipped to the canvas), picture coordinates.
  void ForEach(const QRect& area, const std::function<void(int, int, Rgb&)>& fn);
  void ForEach(const std::function<void(int, int, Rgb&)>& fn) { ForEach(rect(), fn); }

  // Draws onto a transparent layer of the canvas size (antialiased) and blends it in.
  void Paint(const std::function<void(QPainter&)>& draw, Blend mode = Blend::Over,
             float opacity = 1.0f);
  // Blends a premultiplied ARGB layer whose top-left corner lands at local (x, y).
  void Composite(const QImage& layer, int x, int y, Blend mode = Blend::Over, float opacity = 1.0f);
  // Blends `src` (same size) in where `mask` (same size, any format with alpha) is opaque.
  void BlendMasked(const Canvas& src, const QImage& mask);

  // A part of this canvas (picture coordinates); it keeps its place as its origin.
  Canvas Copy(const QRect& area) const;
  // Writes `src` back at its origin.
  void Place(const Canvas& src);

  // 8-bit RGB with the position-hashed dither. The dither depends on the canvas position, so a
  // part converted on its own matches the same part of the whole picture exactly.
  QImage ToImage() const { return ToImage(rect()); }
  QImage ToImage(const QRect& area) const;

 private:
  int width_ = 0;
  int height_ = 0;
  QPoint origin_;
  std::vector<Rgb> px_;
};

// Draws a shape given as a per-point function: fn(x, y, colour) returns true where (x, y) (a
// point in picture coordinates) is inside the shape and sets its colour there. Each pixel of
// `area` averages ss x ss points, so edges are smooth.
void PaintSupersampled(Canvas& canvas, const QRect& area, int ss,
                       const std::function<bool(float, float, Rgb&)>& fn);

// Coverage (0 .. 1) of a picture-sized mask layer at a pixel, for SurfaceField::Shade.
float MaskAt(const QImage& mask, int x, int y);

// A transparent premultiplied layer and the helpers to draw on it.
QImage NewLayer(int width, int height);
// Paints on a transparent layer with antialiasing on and returns it.
QImage PaintLayer(int width, int height, const std::function<void(QPainter&)>& draw);

}  // namespace varnok::art
