// Rooms seen in perspective: every pixel casts a ray into a small scene of planes and curved
// surfaces, picks up the stone pattern of what it hits, and is lit by point lights in the room
// (with the pattern's height tilting the normals), fading into darkness with distance.
#pragma once

#include <QPointF>
#include <cmath>
#include <functional>
#include <vector>

#include "canvas.h"
#include "stone.h"

namespace varnok::art {

struct Vec3 {
  float x = 0, y = 0, z = 0;
  Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  float Dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
  float Length() const { return std::sqrt(Dot(*this)); }
  Vec3 Normalized() const { return *this * (1.0f / Length()); }
};

// A camera looking along +z with y up; `focal` in pixels; (cx, cy) is where the axis meets the
// picture.
struct Camera {
  Vec3 pos;
  float focal;
  float cx, cy;
  Vec3 Ray(float px, float py) const {
    return Vec3{(px - cx) / focal, (cy - py) / focal, 1.0f}.Normalized();
  }
  QPointF Project(const Vec3& p) const {
    const Vec3 d = p - pos;
    return {cx + focal * d.x / d.z, cy - focal * d.y / d.z};
  }
  // Size in pixels of a length `size` seen at point p.
  float Scale(const Vec3& p, float size) const { return focal * size / (p.z - pos.z); }
};

struct Hit {
  float t = 1e9f;
  Vec3 point;
  Vec3 normal;
  Vec3 tangentU, tangentV;  // directions of growing u and v on the surface
  float u = 0, v = 0;       // surface coordinates in world units
  int material = 0;
};

struct WorldLight {
  Vec3 pos;
  Rgb colour;
  float radius;  // distance at which the light falls to half
};

struct InteriorStyle {
  Rgb ambient = {0.02f, 0.02f, 0.03f};
  float fogDistance = 12;  // light left after this distance: about a third
  Rgb fog = {0, 0, 0};
  float bump = 0.05f;        // world units of relief per unit of pattern height
  float texelsPerUnit = 40;  // pattern units per world unit
};

// Finds the nearest surface along a ray; false when it hits nothing.
using Tracer = std::function<bool(const Vec3& origin, const Vec3& dir, Hit& hit)>;
// The pattern of a material at surface coordinates (already scaled to pattern units).
using Material = std::function<SurfaceSample(float u, float v)>;

void RenderInterior(Canvas& canvas, const Camera& camera, const Tracer& trace,
                    const std::vector<Material>& materials, const std::vector<WorldLight>& lights,
                    const InteriorStyle& style);

// Ray against a plane through `point` with normal `n`: distance along the ray, or -1.
float RayPlane(const Vec3& origin, const Vec3& dir, const Vec3& point, const Vec3& n);

}  // namespace varnok::art
