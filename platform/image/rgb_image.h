// The program's own picture: 32-bit pixels in memory (0xRRGGBB, the top byte unused), row after
// row from the top. Owner-drawn parts and the built-in pictures are drawn into these with the
// functions below, so that their pixels are the same whatever window system shows them; a
// backend only copies them to the screen. Needs no toolkit.
#pragma once

#include <cstdint>
#include <vector>

namespace varnok {

using Colour = uint32_t;  // 0xRRGGBB

constexpr Colour Rgb(int r, int g, int b) {
  return (static_cast<Colour>(r & 0xFF) << 16) | (static_cast<Colour>(g & 0xFF) << 8) |
         static_cast<Colour>(b & 0xFF);
}
constexpr int Red(Colour c) {
  return (c >> 16) & 0xFF;
}
constexpr int Green(Colour c) {
  return (c >> 8) & 0xFF;
}
constexpr int Blue(Colour c) {
  return c & 0xFF;
}

class RgbImage {
 public:
  RgbImage() = default;
  RgbImage(int width, int height, Colour fill = 0);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsNull() const { return width_ <= 0 || height_ <= 0; }

  // Outside the picture: Pixel gives 0 and SetPixel does nothing.
  Colour Pixel(int x, int y) const;
  void SetPixel(int x, int y, Colour c);
  void Fill(Colour c);
  // A new size keeps what lies inside both, and `fill` shows in the new part.
  void Resize(int width, int height, Colour fill);

  // Rows of Width() pixels, no padding.
  const uint32_t* Bits() const { return pixels_.data(); }
  uint32_t* Bits() { return pixels_.data(); }

  bool operator==(const RgbImage& o) const = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
};

// A line sets its start and every pixel towards its end, not the end itself.
void DrawLine(RgbImage& to, int x1, int y1, int x2, int y2, Colour c);
// A box covers both corners; a filled one its inside too.
void DrawBox(RgbImage& to, int x1, int y1, int x2, int y2, Colour c, bool filled);
// `from` unscaled with its top-left at (x, y), clipped to `to`.
void DrawPicture(RgbImage& to, int x, int y, const RgbImage& from);
// `from` stretched into the rectangle by nearest-pixel sampling at pixel centres.
void StretchPicture(RgbImage& to, int x, int y, int w, int h, const RgbImage& from);
// Mixes `c` over the rectangle with `alpha` of 255 (a veil over a greyed part).
void BlendRect(RgbImage& to, int x, int y, int w, int h, Colour c, int alpha);

}  // namespace varnok
