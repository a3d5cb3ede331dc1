// Stone: masonry and flagstone patterns as height and colour fields, and the lighting that turns
// a height field into a lit surface (bumps from the height gradient, point lights with a soft
// falloff, a directional light and an ambient term).
#pragma once

#include <QRect>
#include <cstdint>
#include <functional>
#include <vector>

#include "canvas.h"

namespace varnok::art {

struct SurfaceSample {
  float height = 0;  // 0 in the joints, about 1 on a stone face
  Rgb albedo;
};

struct MasonryStyle {
  float courseHeight = 16;  // height of a course of stones
  float stoneLength = 30;   // mean length of a stone
  float joint = 1.6f;       // half width of a mortar joint
  float bevel = 3.5f;       // width of the rounded edge of a stone
  Rgb stone = Hex(0x6a6660);
  Rgb mortar = Hex(0x2a2724);
  float tint = 0.18f;   // how much stones differ from each other
  float grime = 0.35f;  // dark stains
  Rgb moss = Hex(0x3d4a2a);
  float mossAmount = 0;  // 0 .. 1, moss creeping from the joints
  uint32_t seed = 1;
};

// Courses of stones of uneven length, every course shifted.
SurfaceSample Masonry(float u, float v, const MasonryStyle& style);

struct FlagstoneStyle {
  float size = 40;  // typical slab size
  float joint = 0.06f;
  Rgb stone = Hex(0x5a5650);
  Rgb joints = Hex(0x1c1a18);
  float tint = 0.2f;
  uint32_t seed = 7;
};

// Irregular slabs (cells of a jittered grid, stretched horizontally by `stretch`).
SurfaceSample Flagstones(float u, float v, const FlagstoneStyle& style, float stretch = 1.0f);

// Rough natural rock, for cliffs and boulders.
SurfaceSample Rock(float u, float v, float scale, Rgb base, uint32_t seed);

struct PointLight {
  float x, y, z;  // picture coordinates; z is the distance in front of the surface
  Rgb colour;
  float radius;  // distance at which the light falls to half
};

struct Lighting {
  Rgb ambient = {0.08f, 0.08f, 0.1f};
  float dirX = -0.5f, dirY = -0.6f, dirZ = 0.62f;  // towards the light
  Rgb directional = {0, 0, 0};
  std::vector<PointLight> points;
  float bump = 2.5f;  // how strongly the height field tilts the normals
};

// Per-pixel height and colour for a region of the picture.
class SurfaceField {
 public:
  explicit SurfaceField(const QRect& area);
  const QRect& area() const { return area_; }
  // Fills the field from fn(x, y) at pixel centres (picture coordinates).
  void Fill(const std::function<SurfaceSample(float, float)>& fn);
  SurfaceSample& At(int x, int y) {
    return samples_[static_cast<size_t>(y - area_.y()) * area_.width() + (x - area_.x())];
  }
  const SurfaceSample& At(int x, int y) const {
    return samples_[static_cast<size_t>(y - area_.y()) * area_.width() + (x - area_.x())];
  }

  // Writes the lit surface into `canvas` wherever `coverage(x, y)` > 0 (blended by it), inside
  // the field's area and the canvas.
  void Shade(Canvas& canvas, const Lighting& light,
             const std::function<float(int, int)>& coverage = nullptr) const;

 private:
  QRect area_;
  std::vector<SurfaceSample> samples_;
};

// Light falling off from a point: 1 at the point, 0.5 at `radius`.
float Falloff(float dx, float dy, float dz, float radius);

}  // namespace varnok::art
