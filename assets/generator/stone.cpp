/*
 * Procedural stone surfaces: Masonry, Flagstones and Rock each map a point to a height and an
 * albedo, mostly from hashed or fractal noise seeded by their style. A SurfaceField stores such
 * samples over a rectangle. Fill evaluates a surface at each pixel centre and must run before
 * Shade, which derives normals from height differences, lights them with ambient, directional and
 * point lights, and blends the result into a canvas by coverage.
 */
#include "stone.h"

#include <cmath>

#include "noise.h"
#include "random.h"

namespace varnok::art {

namespace {

// Signed distance from a point to a rectangle with rounded corners (negative inside).
float RoundRectDistance(float px, float py, float x0, float y0, float x1, float y1, float r) {
  const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
  const float hx = (x1 - x0) * 0.5f - r, hy = (y1 - y0) * 0.5f - r;
  // Example: the rectangle 0..10 by 0..10 with r 0 gives -5 at its centre (5, 5) and 2 at (12, 5),
  // two units past the right edge.
  const float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
  const float ox = std::fmax(qx, 0.0f), oy = std::fmax(qy, 0.0f);
  return std::hypot(ox, oy) + std::fmin(std::fmax(qx, qy), 0.0f) - r;
}

Rgb Tinted(Rgb base, float id, float amount) {
  // For id 0 brightness is 1 - amount and for id 1 it is 1 + amount; warm raises red and lowers
  // blue by the same fraction and leaves green alone.
  const float light = 1.0f + (id - 0.5f) * 2.0f * amount;
  const float warm = (Hash01(static_cast<int32_t>(id * 1e6f), 5u) - 0.5f) * amount * 0.5f;
  return {base.r * light * (1 + warm), base.g * light, base.b * light * (1 - warm)};
}

}  // namespace

SurfaceSample Masonry(float u, float v, const MasonryStyle& s) {
  // Each course is one horizontal band: with courseHeight 10, v 23 falls in row 2, which spans 20
  // to 30, and the hashed offset staggers the stones of each row.
  const float row = std::floor(v / s.courseHeight);
  const int32_t r = static_cast<int32_t>(row);
  const float y0 = row * s.courseHeight, y1 = y0 + s.courseHeight;
  const float offset = Hash01(r, s.seed) * s.stoneLength;
  // Stone boundaries: evenly spaced, each pushed by up to a third of a stone.
  auto boundary = [&](int32_t k) {
    return offset +
           (static_cast<float>(k) + (Hash01(k, r, s.seed + 3u) - 0.5f) * 0.6f) * s.stoneLength;
  };
  // Because the boundaries are jittered, the floor is only a first guess; the two loops then step
  // k until u lies in [boundary(k), boundary(k + 1)).
  int32_t k = static_cast<int32_t>(std::floor((u - offset) / s.stoneLength));
  while (u < boundary(k)) --k;
  while (u >= boundary(k + 1)) ++k;
  const float x0 = boundary(k), x1 = boundary(k + 1);
  const float id = Hash01(k, r, s.seed + 11u);

  // Chipped, uneven edges.
  const float chip = Fbm2(u * 0.18f, v * 0.18f, 3, s.seed + 21u) * 1.3f;
  // d is positive inside a stone beyond the joint width and zero or negative in the mortar, while
  // noise chips the edge in and out.
  const float d = -RoundRectDistance(u, v, x0, y0, x1, y1, 2.5f) - s.joint + chip * 0.8f;

  SurfaceSample out;
  const float grain = Fbm2(u * 0.35f, v * 0.35f, 4, s.seed + 31u);
  const float fine = Noise2(u * 1.3f, v * 1.3f, s.seed + 37u);
  if (d <= 0) {
    out.height = 0.08f + 0.05f * fine;
    out.albedo = s.mortar * (0.85f + 0.15f * grain);
  } else {
    const float edge = SmoothStep(0.0f, s.bevel, d);
    // Each stone face is slightly tilted and bulged.
    const float tiltX = (Hash01(k, r, s.seed + 41u) - 0.5f) * 0.25f;
    const float tiltY = (Hash01(k, r, s.seed + 43u) - 0.5f) * 0.25f;
    const float lx = (u - (x0 + x1) * 0.5f) / (x1 - x0), ly = (v - (y0 + y1) * 0.5f) / (y1 - y0);
    out.height = 0.25f + 0.75f * edge + tiltX * lx + tiltY * ly + 0.09f * grain + 0.04f * fine;
    Rgb c = Tinted(s.stone, id, s.tint);
    const float stain = SmoothStep(0.1f, 0.8f, Fbm2(u * 0.05f, v * 0.05f, 3, s.seed + 51u));
    c = c * (1.0f - s.grime * stain) * (0.9f + 0.12f * grain + 0.05f * fine);
    out.albedo = c;
  }
  if (s.mossAmount > 0) {
    // near is 1 in the mortar and fades to 0 five units into a stone, so moss gathers in patches
    // in the joints and along stone edges.
    const float near = 1.0f - SmoothStep(0.0f, 5.0f, d);
    const float patch = SmoothStep(-0.1f, 0.6f, Fbm2(u * 0.04f, v * 0.04f, 3, s.seed + 61u));
    const float m = Clamp01(near * patch * s.mossAmount * (0.7f + 0.5f * fine));
    out.albedo = Mix(out.albedo, s.moss * (0.8f + 0.3f * grain), m);
  }
  return out;
}

SurfaceSample Flagstones(float u, float v, const FlagstoneStyle& s, float stretch) {
  const float x = u / (s.size * stretch), y = v / s.size;
  const float wob = Fbm2(x * 3.0f, y * 3.0f, 2, s.seed + 5u) * 0.06f;
  const CellSample c = Cells2(x + wob, y + wob, s.seed, 0.8f);
  // Half the gap between f2 and f1; wherever this is under the joint width, the point is drawn as
  // joint.
  const float edge = (c.f2 - c.f1) * 0.5f;
  SurfaceSample out;
  const float grain = Fbm2(u * 0.3f, v * 0.3f, 4, s.seed + 9u);
  if (edge < s.joint) {
    out.height = 0.05f;
    out.albedo = s.joints * (0.9f + 0.2f * grain);
  } else {
    const float bevel = SmoothStep(s.joint, s.joint + 0.08f, edge);
    out.height = 0.3f + 0.7f * bevel + 0.08f * grain;
    const Rgb c0 = Tinted(s.stone, c.id, s.tint);
    const float wear = Fbm2(u * 0.04f, v * 0.04f, 3, s.seed + 13u);
    out.albedo = c0 * (0.88f + 0.14f * grain + 0.1f * wear);
  }
  return out;
}

SurfaceSample Rock(float u, float v, float scale, Rgb base, uint32_t seed) {
  const float r = Ridged2(u / scale, v / scale, 5, seed);
  const float n = Fbm2(u / scale * 2.0f, v / scale * 2.0f, 4, seed + 3u);
  SurfaceSample out;
  out.height = 0.6f * r + 0.3f * n;
  out.albedo = base * (0.75f + 0.35f * r + 0.1f * n);
  return out;
}

float Falloff(float dx, float dy, float dz, float radius) {
  const float d2 = (dx * dx + dy * dy + dz * dz) / (radius * radius);
  // Gives 1 at the light, 0.5 at one radius and 0.2 at two radii, and never reaches zero.
  return 1.0f / (1.0f + d2);
}

SurfaceField::SurfaceField(const QRect& area)
    : area_(area), samples_(static_cast<size_t>(area.width()) * area.height()) {}

void SurfaceField::Fill(const std::function<SurfaceSample(float, float)>& fn) {
  for (int y = area_.top(); y <= area_.bottom(); ++y)
    for (int x = area_.left(); x <= area_.right(); ++x) At(x, y) = fn(x + 0.5f, y + 0.5f);
}

void SurfaceField::Shade(Canvas& canvas, const Lighting& light,
                         const std::function<float(int, int)>& coverage) const {
  const QRect r = area_.intersected(canvas.rect());
  const float dl =
      std::sqrt(light.dirX * light.dirX + light.dirY * light.dirY + light.dirZ * light.dirZ);
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      const float cov = coverage ? coverage(x, y) : 1.0f;
      if (cov <= 0) continue;
      auto h = [&](int px, int py) {
        // Clamping repeats the border samples, so the gradient at the field's edge uses only
        // stored samples.
        px = std::clamp(px, area_.left(), area_.right());
        py = std::clamp(py, area_.top(), area_.bottom());
        return At(px, py).height;
      };
      // Central differences scaled by bump: with heights 0.6 and 0.2 on either side and bump 2,
      // the slope is 0.4.
      const float gx = (h(x + 1, y) - h(x - 1, y)) * 0.5f * light.bump;
      const float gy = (h(x, y + 1) - h(x, y - 1)) * 0.5f * light.bump;
      float nx = -gx, ny = -gy, nz = 1.0f;
      const float nl = std::sqrt(nx * nx + ny * ny + nz * nz);
      nx /= nl;
      ny /= nl;
      nz /= nl;
      const SurfaceSample& s = At(x, y);
      // Joints and hollows catch less of the ambient light.
      const float occlusion = 0.55f + 0.45f * Clamp01(s.height);
      Rgb lit = light.ambient * occlusion;
      // Dividing by dl normalises the light direction, so only its direction matters and not its
      // length.
      const float nd = (nx * light.dirX + ny * light.dirY + nz * light.dirZ) / dl;
      if (nd > 0) lit += light.directional * nd;
      for (const PointLight& p : light.points) {
        const float dx = p.x - (x + 0.5f), dy = p.y - (y + 0.5f), dz = p.z;
        const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
        const float lambert = (nx * dx + ny * dy + nz * dz) / d;
        if (lambert > 0)
          lit += p.colour * (lambert * Falloff(dx, dy, dz, p.radius) * (0.6f + 0.4f * occlusion));
      }
      Rgb& out = canvas.Abs(x, y);
      // Coverage 1 replaces the pixel, values between 0 and 1 blend into it, and 0 or less were
      // already skipped above.
      out = Mix(out, s.albedo * lit, cov);
    }
  }
}

}  // namespace varnok::art
