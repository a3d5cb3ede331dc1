/*
 * Renders fire into a Canvas pixel by pixel. DrawFlame bends a tapered flame body with scrolling
 * noise and colours it through FireRamp, AddGlow adds a soft round light, and FlickerLevel
 * supplies the factor that ApplyFlicker uses to scale brightness around a point. Sway and flicker
 * use sines with whole numbers of cycles per unit of phase. Every routine works through
 * Canvas::ForEach over a bounded rectangle; flames and glows add onto existing pixels, while the
 * flicker multiplies them.
 */
#include "flame.h"

#include <cmath>
#include <numbers>

#include "noise.h"
#include "random.h"

namespace varnok::art {

namespace {

// Noise scrolling upwards that loops: two copies offset by one scroll period, crossfaded.
float RisingNoise(float x, float y, float phase, float scroll, uint32_t seed) {
  // Samples the same noise field twice: once scrolled by phase * scroll, and once a full scroll
  // period behind that.
  const float a = Fbm2(x, y + phase * scroll, 3, seed);
  const float b = Fbm2(x, y + (phase - 1.0f) * scroll, 3, seed);
  // The raised-cosine weight is 0 at phase 0 and phase 1 and reaches 1 at phase 0.5, where only
  // the trailing copy shows.
  const float w = 0.5f - 0.5f * std::cos(phase * 2.0f * std::numbers::pi_v<float>);
  return a * (1.0f - w) + b * w;
}

// Piecewise-linear heat-to-colour ramp over four segments. For example, t = 0.5 lies halfway
// through the second segment; only the last segment clamps its blend fraction.
Rgb FireRamp(float t) {
  // Dark red, orange, yellow, near white.
  if (t < 0.35f) return Mix(Hex(0x3a0802), Hex(0xb02a06), t / 0.35f);
  if (t < 0.65f) return Mix(Hex(0xb02a06), Hex(0xf08a1c), (t - 0.35f) / 0.3f);
  if (t < 0.88f) return Mix(Hex(0xf08a1c), Hex(0xffd460), (t - 0.65f) / 0.23f);
  return Mix(Hex(0xffd460), Hex(0xfff4d0), Clamp01((t - 0.88f) / 0.12f));
}

}  // namespace

void DrawFlame(Canvas& canvas, const FlameShape& f, float phase) {
  const float tau = 2.0f * std::numbers::pi_v<float>;
  const float sway = f.lean + 0.12f * std::sin(tau * phase + f.seed * 0.7f) +
                     0.06f * std::sin(2 * tau * phase + f.seed * 1.3f);
  // The box spans 1.2 widths either side of the base, and from 1.15 heights above it to 0.1 height
  // below, covering the ny range tested next.
  const QRect area(static_cast<int>(f.x - f.width * 1.2f), static_cast<int>(f.y - f.height * 1.15f),
                   static_cast<int>(f.width * 2.4f) + 2, static_cast<int>(f.height * 1.25f) + 2);
  canvas.ForEach(area, [&](int px, int py, Rgb& out) {
    const float ny = (f.y - (py + 0.5f)) / f.height;  // 0 at the base, 1 at the tip
    if (ny < -0.12f || ny > 1.15f) return;
    const float t = Clamp01(ny);
    const float nx = ((px + 0.5f) - f.x) / (f.width * 0.5f);
    // Turbulence grows towards the tip.
    const float n1 = RisingNoise(nx * 0.9f, ny * 2.2f, phase, 2.2f, f.seed);
    const float n2 = RisingNoise(nx * 2.0f + 5.0f, ny * 4.0f, phase, 4.4f, f.seed + 9u);
    // Sideways offset of the flame's centreline, in half-widths. Sway grows with t squared and
    // noise with t, so the base stays put while the tip wanders.
    const float shift = sway * t * t + (0.35f * n1 + 0.12f * n2) * t;
    // Half-width of the flame at height t: it swells just above the base and narrows to 0 at the
    // tip. At t = 0.5 it is 0.5^0.75, about 0.59.
    const float profile = std::pow(1.0f - t, 0.75f) * std::sqrt(Clamp01(t * 6.0f + 0.15f));
    // The 0.02 floor keeps the division finite at the tip, where the profile is 0.
    const float dx = std::fabs(nx - shift) / std::fmax(profile, 0.02f);
    float density = 1.0f - dx;
    density += 0.25f * n2 * t - 0.25f * SmoothStep(0.7f, 1.1f, ny + 0.2f * n1);
    // Below the base, density falls by 8 per unit of height, so at ny = -0.1 it loses 0.8.
    if (ny < 0) density -= -ny * 8.0f;
    // No loose specks above the body of the flame.
    if (ny > 0.85f) density -= (ny - 0.85f) * 2.0f;
    if (density <= 0.04f) return;
    // Dense parts near the base are hottest. For example, density 1 at t = 0 gives 1.25, which is
    // clamped to white-hot 1; the same density at the tip gives 0.5.
    const float heat = Clamp01(density * (1.15f - 0.75f * t) + 0.1f);
    const float alpha = SmoothStep(0.0f, 0.35f, density);
    out += FireRamp(heat) * (alpha * 1.05f);
  });
}

void AddGlow(Canvas& canvas, float x, float y, float radius, Rgb colour) {
  // The square reaches 3 radii. The weight below reaches zero at about 3.08 radii, so little of
  // the glow is cut off.
  const int r = static_cast<int>(radius * 3.0f);
  const QRect area(static_cast<int>(x) - r, static_cast<int>(y) - r, 2 * r + 1, 2 * r + 1);
  canvas.ForEach(area, [&](int px, int py, Rgb& out) {
    const float dx = (px + 0.5f - x) / radius, dy = (py + 0.5f - y) / radius;
    const float d2 = dx * dx + dy * dy;
    const float w = 1.0f / (1.0f + d2 * 2.0f) - 0.05f;
    if (w > 0) out += colour * w;
  });
}

float FlickerLevel(float phase, uint32_t seed) {
  const float tau = 2.0f * std::numbers::pi_v<float>;
  float v = 1.0f;
  // Whole numbers of cycles per loop keep the level periodic.
  for (int k = 1; k <= 3; ++k) {
    const float a = 0.07f / static_cast<float>(k);
    // Hash01(k, seed) gives each harmonic its own phase offset. Because k is a whole number, the
    // value at phase + 1 equals the value at phase; the level stays within about 0.88 to 1.12.
    v += a * std::sin(tau * (k * phase + Hash01(k, seed)));
  }
  return v;
}

void ApplyFlicker(Canvas& canvas, float x, float y, float radius, float amount, float level,
                  const QRect& window, float margin) {
  canvas.ForEach(window, [&](int px, int py, Rgb& out) {
    // Distance in pixels from the nearest side of the window. The flicker ramps in from 0 at the
    // edge to full strength margin pixels inside.
    const float edge = std::fmin(std::fmin(px - window.left(), window.right() - px),
                                 std::fmin(py - window.top(), window.bottom() - py));
    const float w = SmoothStep(0.0f, margin, static_cast<float>(edge));
    const float d = std::hypot(px + 0.5f - x, py + 0.5f - y) / radius;
    const float fall = Clamp01(1.0f - d);
    // The falloff is squared. For example, amount 0.5 and level 1.1 at the centre, well inside the
    // window, scale the pixel by 1.05.
    out *= 1.0f + amount * (level - 1.0f) * w * fall * fall;
  });
}

}  // namespace varnok::art
