/*
 * Gradient noise and its fractal and cellular forms, all computed from the coordinate hash Hash01,
 * so the same inputs and seed always give the same value. Noise2 and Noise3 pick a gradient at
 * each lattice corner around the point and blend the corner dot products with a smooth fade. Fbm2,
 * Fbm3 and Ridged2 sum several octaves of that noise, each with its own seed. LoopFbm walks a
 * circle through the third dimension of Fbm3. Cells2 searches the 3 x 3 block of cells around the
 * point for the nearest feature points. The only shared state is Grad2's direction table, built on
 * its first call.
 */
#include "noise.h"

#include <cmath>
#include <numbers>

#include "random.h"

namespace varnok::art {

namespace {

// Quintic 6t^5 - 15t^4 + 10t^3, whose slope and curvature are zero at 0 and 1, so cell seams do
// not show; Fade(0.5) = 0.125 * (0.5 * -12 + 10) = 0.5.
float Fade(float t) {
  return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}
float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

// 32 evenly spaced unit directions; a lattice point's hash picks one.
struct Directions {
  float x[32], y[32];
  Directions() {
    for (int i = 0; i < 32; ++i) {
      // The half-step offset keeps every direction off the axes; i = 0 gives the angle pi/32.
      const double a = (i + 0.5) * 2.0 * std::numbers::pi / 32.0;
      x[i] = static_cast<float>(std::cos(a));
      y[i] = static_cast<float>(std::sin(a));
    }
  }
};

float Grad2(int32_t ix, int32_t iy, uint32_t seed, float dx, float dy) {
  static const Directions dirs;
  // The & 31 keeps the index within 0..31 even if the product rounds up to 32.
  const int i = static_cast<int>(Hash01(ix, iy, seed) * 32.0f) & 31;
  return dirs.x[i] * dx + dirs.y[i] * dy;
}

float Grad3(int32_t ix, int32_t iy, int32_t iz, uint32_t seed, float dx, float dy, float dz) {
  // One of twelve edge directions of a cube.
  const int h = static_cast<int>(Hash01(ix, iy, iz, seed) * 12.0f);
  switch (h) {
    case 0:
      return dx + dy;
    case 1:
      return -dx + dy;
    case 2:
      return dx - dy;
    case 3:
      return -dx - dy;
    case 4:
      return dx + dz;
    case 5:
      return -dx + dz;
    case 6:
      return dx - dz;
    case 7:
      return -dx - dz;
    case 8:
      return dy + dz;
    case 9:
      return -dy + dz;
    case 10:
      return dy - dz;
    default:
      return -dy - dz;
  }
}

}  // namespace

float Noise2(float x, float y, uint32_t seed) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
  // Offsets within the cell are in [0, 1); each corner's offset has 1 subtracted along the axes
  // where it lies one step further. At a lattice point all offsets are 0, so n00 and the result
  // are 0.
  const float dx = x - fx, dy = y - fy;
  const float u = Fade(dx), v = Fade(dy);
  const float n00 = Grad2(ix, iy, seed, dx, dy);
  const float n10 = Grad2(ix + 1, iy, seed, dx - 1, dy);
  const float n01 = Grad2(ix, iy + 1, seed, dx, dy - 1);
  const float n11 = Grad2(ix + 1, iy + 1, seed, dx - 1, dy - 1);
  return 1.41f * Lerp(Lerp(n00, n10, u), Lerp(n01, n11, u), v);
}

float Noise3(float x, float y, float z, uint32_t seed) {
  const float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
  const int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy),
                iz = static_cast<int32_t>(fz);
  const float dx = x - fx, dy = y - fy, dz = z - fz;
  const float u = Fade(dx), v = Fade(dy), w = Fade(dz);
  float c[2][2][2];
  for (int k = 0; k < 2; ++k)
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i)
        c[k][j][i] = Grad3(ix + i, iy + j, iz + k, seed, dx - i, dy - j, dz - k);
  const float z0 = Lerp(Lerp(c[0][0][0], c[0][0][1], u), Lerp(c[0][1][0], c[0][1][1], u), v);
  const float z1 = Lerp(Lerp(c[1][0][0], c[1][0][1], u), Lerp(c[1][1][0], c[1][1][1], u), v);
  return 0.95f * Lerp(z0, z1, w);
}

float Fbm2(float x, float y, int octaves, uint32_t seed, float gain) {
  float sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    // Stepping the seed by 1013 per octave gives each octave its own gradients.
    sum += amp * Noise2(x, y, seed + static_cast<uint32_t>(o) * 1013u);
    norm += amp;
    amp *= gain;
    // A slight rotation between octaves hides the lattice.
    const float nx = 1.6f * x + 1.2f * y, ny = -1.2f * x + 1.6f * y;
    // The matrix (1.6, 1.2; -1.2, 1.6) scales by 2 and rotates by about 37 degrees; the offset
    // moves the origin, where every octave would otherwise share the zero at (0, 0).
    x = nx + 17.3f;
    y = ny + 5.9f;
  }
  // With gain 0.5 and 3 octaves, norm = 1 + 0.5 + 0.25 = 1.75. octaves must be at least 1, or norm
  // stays 0.
  return sum / norm * 1.6f;
}

float Fbm3(float x, float y, float z, int octaves, uint32_t seed, float gain) {
  float sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * Noise3(x, y, z, seed + static_cast<uint32_t>(o) * 1013u);
    norm += amp;
    amp *= gain;
    x = x * 2.0f + 11.1f;
    y = y * 2.0f + 3.7f;
    z = z * 2.0f + 7.3f;
  }
  return sum / norm * 1.6f;
}

float Ridged2(float x, float y, int octaves, uint32_t seed) {
  float sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    // 1 - |n| peaks at 1 exactly where the noise crosses zero; squaring sharpens those peaks into
    // crests.
    const float n = 1.0f - std::fabs(Noise2(x, y, seed + static_cast<uint32_t>(o) * 733u));
    sum += amp * n * n;
    norm += amp;
    amp *= 0.5f;
    const float nx = 1.6f * x + 1.2f * y, ny = -1.2f * x + 1.6f * y;
    x = nx + 3.1f;
    y = ny + 9.4f;
  }
  return sum / norm;
}

float LoopFbm(float x, float y, float phase, float radius, int octaves, uint32_t seed) {
  // Phases 0 and 1 give the same angle and so the same sample point; a larger radius makes the
  // field change more over one period.
  const float a = phase * 2.0f * std::numbers::pi_v<float>;
  return Fbm3(x + radius * std::cos(a), y, radius * std::sin(a), octaves, seed);
}

CellSample Cells2(float x, float y, uint32_t seed, float jitter) {
  const int32_t cx = static_cast<int32_t>(std::floor(x));
  const int32_t cy = static_cast<int32_t>(std::floor(y));
  // The 1e9 sentinels let the first candidate become the nearest.
  CellSample s{1e9f, 1e9f, 0, 0, 0};
  for (int j = -1; j <= 1; ++j) {
    for (int i = -1; i <= 1; ++i) {
      const int32_t gx = cx + i, gy = cy + j;
      // jitter 0 puts every point at its cell centre; 0.85 lets it move up to 0.425 from the
      // centre on each axis.
      const float px = gx + 0.5f + (Hash01(gx, gy, seed) - 0.5f) * jitter;
      const float py = gy + 0.5f + (Hash01(gx, gy, seed + 77u) - 0.5f) * jitter;
      const float d = std::hypot(px - x, py - y);
      if (d < s.f1) {
        // A new nearest point pushes the old nearest into second place.
        s.f2 = s.f1;
        s.f1 = d;
        s.cellX = gx;
        s.cellY = gy;
      } else if (d < s.f2) {
        s.f2 = d;
      }
    }
  }
  // The id uses its own seed offset, so it does not depend on where the feature point lies.
  s.id = Hash01(s.cellX, s.cellY, seed + 991u);
  return s;
}

}  // namespace varnok::art
