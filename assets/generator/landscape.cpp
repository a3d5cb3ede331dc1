/*
 * Paints outdoor scenery layers, mostly into a Canvas and partly through a QPainter: sky
 * gradients, noise clouds, hashed stars, a haloed moon, mountain skylines, mist, a vignette,
 * recursive trees and grass blades. Ridge returns one skyline height per column, and
 * FillBelowRidge fills the ground under it. SkyGradient overwrites the pixels it covers; the other
 * layers mix, add or multiply onto what is already there, so the order of calls decides what
 * covers what. Randomness comes from seeds passed to Fbm2, Hash01 and Rng.
 */
#include "landscape.h"

#include <QPainterPath>
#include <cmath>
#include <functional>

#include "noise.h"
#include "random.h"

namespace varnok::art {

void SkyGradient(Canvas& canvas, const QRect& area,
                 const std::vector<std::pair<float, Rgb>>& stops) {
  canvas.ForEach(area, [&](int, int y, Rgb& out) {
    // t is the pixel centre's fraction of the way down the area.
    const float t = (y + 0.5f - area.top()) / static_cast<float>(area.height());
    Rgb c = stops.front().second;
    for (size_t i = 1; i < stops.size(); ++i) {
      // Uses the first stop at or below t. For stops at 0 and 0.6, t = 0.3 gives f = 0.5, which
      // the smoothstep leaves at 0.5. Above the first stop the colour is the front colour; past
      // the last stop it stays at the last colour.
      if (t <= stops[i].first) {
        const float span = stops[i].first - stops[i - 1].first;
        // Two stops at the same position jump straight to the later colour instead of dividing by
        // zero.
        const float f = span > 0 ? (t - stops[i - 1].first) / span : 1.0f;
        c = Mix(stops[i - 1].second, stops[i].second, SmoothStep(0.0f, 1.0f, f));
        break;
      }
      c = stops[i].second;
    }
    out = c;
  });
}

void Clouds(Canvas& canvas, const QRect& area, const CloudStyle& s) {
  canvas.ForEach(area, [&](int px, int py, Rgb& out) {
    // stretch widens the noise horizontally only.
    const float x = px / (s.scale * s.stretch), y = py / s.scale;
    // Domain warp gives the billows.
    const float wx = Fbm2(x * 0.5f, y * 0.5f, 2, s.seed + 1u);
    const float wy = Fbm2(x * 0.5f + 4.0f, y * 0.5f, 2, s.seed + 2u);
    auto density = [&](float ox, float oy) {
      // cover is added to the noise, so raising it turns more of the sky into cloud.
      return Fbm2(x + 0.18f * wx + ox, y + 0.18f * wy + oy, 6, s.seed, 0.55f) + s.cover;
    };
    const float d = density(0, 0);
    // Opacity ramps from 0 at density -0.05 to the full s.opacity at 0.45.
    if (d <= -0.05f) return;
    const float a = SmoothStep(-0.05f, 0.45f, d) * s.opacity;
    // Lit where the density falls towards the light.
    const float toward = density(s.lightX * 0.08f, -s.lightY * 0.08f);
    // Where density falls toward the light, the cloud is lit. For example, d - toward = 0.1 gives
    // 0.8.
    const float lit = Clamp01(0.5f + (d - toward) * 3.0f);
    // Dense cores take less of the lit colour: from d = 0.9 upward, the lit weight is cut to 60%.
    const Rgb c = Mix(s.shade, s.lit, lit * (1.0f - 0.4f * SmoothStep(0.3f, 0.9f, d)));
    out = Mix(out, c, a);
  });
}

void Stars(Canvas& canvas, const QRect& area, float density, uint32_t seed) {
  canvas.ForEach(area, [&](int x, int y, Rgb& out) {
    // A star appears wherever the per-pixel hash is at or below density, so a given pixel and seed
    // always give the same sky.
    const float h = Hash01(x, y, seed);
    if (h > density) return;
    const float b = Hash01(x, y, seed + 1u);
    // Brightness ranges from 0.15 to 0.75 and follows b squared, which makes most stars faint.
    out += Rgb{0.75f, 0.78f, 0.9f} * (0.15f + 0.6f * b * b);
  });
}

void Moon(Canvas& canvas, float mx, float my, float radius, Rgb colour, uint32_t seed) {
  // The area covers 5 radii around the centre to hold the halo's tail.
  const int r = static_cast<int>(radius * 5);
  const QRect area(static_cast<int>(mx) - r, static_cast<int>(my) - r, 2 * r, 2 * r);
  canvas.ForEach(area, [&](int x, int y, Rgb& out) {
    const float dx = x + 0.5f - mx, dy = y + 0.5f - my;
    const float d = std::hypot(dx, dy) / radius;
    // Halo.
    out += colour * (0.22f / (1.0f + 6.0f * (d - 1) * (d - 1)) * SmoothStep(0.9f, 1.2f, d));
    out += colour * (0.06f * std::exp(-(d - 1.0f) * 0.6f)) * SmoothStep(0.95f, 1.05f, d);
    // Past the rim and its antialiasing band, only the halo is drawn.
    if (d >= 1.02f) return;
    // edge blends the disc over the halo across the rim band between d = 0.97 and d = 1.02.
    const float edge = SmoothStep(1.02f, 0.97f, d);
    const float mare = Fbm2(dx / radius * 1.6f, dy / radius * 1.6f, 4, seed);
    // The tone is 1.0 at the centre and 0.82 at the rim.
    const float limb = 0.82f + 0.18f * std::sqrt(Clamp01(1.0f - d * d));
    const float tone = limb * (0.88f - 0.2f * SmoothStep(0.0f, 0.5f, mare));
    out = Mix(out, colour * tone, edge);
  });
}

std::vector<float> Ridge(int width, float baseY, float amplitude, float scale, uint32_t seed,
                         float sharpness) {
  std::vector<float> h(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x) {
    const float u = x / scale;
    const float smooth = Fbm2(u, 0.5f, 5, seed);
    // The ridged noise is scaled by 2 and shifted down by 1, then blended with the smooth term
    // below.
    const float ridged = Ridged2(u, 3.5f, 5, seed + 7u) * 2.0f - 1.0f;
    h[static_cast<size_t>(x)] =
        baseY - amplitude * ((1.0f - sharpness) * smooth + sharpness * ridged);
  }
  return h;
}

void FillBelowRidge(Canvas& canvas, const std::vector<float>& ridge, int bottom, Rgb top,
                    Rgb bottomColour, uint32_t seed, float texture) {
  const QRect r = canvas.rect();
  // Columns are limited to both the canvas rectangle and the ridge length. Pixels are written
  // through Abs with picture coordinates.
  for (int x = std::max(r.left(), 0); x <= r.right() && x < static_cast<int>(ridge.size()); ++x) {
    const float ry = ridge[static_cast<size_t>(x)];
    for (int y = std::max(r.top(), static_cast<int>(std::floor(ry)));
         y <= std::min(r.bottom(), bottom - 1); ++y) {
      // Partial coverage on the row that holds the skyline. For example, ry = 10.3 gives 0.7 on
      // row 10 and full coverage below it.
      const float cover = Clamp01(y + 1.0f - ry);  // antialiased skyline
      // Vertical gradient position from the skyline to bottom. The floor of 1 avoids a zero
      // divisor when the ridge reaches bottom.
      const float t = Clamp01((y - ry) / std::fmax(1.0f, bottom - ry));
      const float n = Fbm2(x * 0.05f, y * 0.08f, 4, seed);
      const Rgb c = Mix(top, bottomColour, t) * (1.0f + texture * n);
      Rgb& out = canvas.Abs(x, y);
      out = Mix(out, c, cover);
    }
  }
}

void Mist(Canvas& canvas, float y0, float y1, Rgb colour, float density, uint32_t seed) {
  canvas.ForEach([&](int x, int y, Rgb& out) {
    // Mist grows from none at y0 to full at y1.
    const float t = SmoothStep(y0, y1, static_cast<float>(y));
    if (t <= 0) return;
    // The noise is stretched 140 to 30, giving horizontal bands.
    const float n = 0.6f + 0.4f * Fbm2(x / 140.0f, y / 30.0f, 4, seed);
    out = Mix(out, colour, Clamp01(t * density * n));
  });
}

void Vignette(Canvas& canvas, float strength) {
  const float w = static_cast<float>(canvas.width()), h = static_cast<float>(canvas.height());
  canvas.ForEach([&](int x, int y, Rgb& out) {
    const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
    // The 1.41 factor makes d about 1 at the corners: dx = dy = 0.5 gives 0.997.
    const float d = std::sqrt(dx * dx + dy * dy) * 1.41f;
    // Darkening starts at d = 0.45 and is almost full strength at the corners.
    out *= 1.0f - strength * SmoothStep(0.45f, 1.05f, d);
  });
}

std::vector<BranchTip> DrawTree(QPainter& p, QPointF base, float length, float angle,
                                const TreeStyle& style, float sway) {
  std::vector<BranchTip> tips;
  Rng rng(style.seed);
  // Branch shapes come from a fixed random sequence; sway only bends them, so every phase of an
  // animation draws the same tree.
  std::function<void(QPointF, float, float, float, int, float)> grow =
      [&](QPointF from, float len, float ang, float width, int depth, float height) {
        const int segments = 4;
        QPointF pos = from;
        float a = ang;
        // One curl direction for the whole branch; each segment adds its own jitter on top.
        const float bendSeed = static_cast<float>(rng.Range(-1, 1));
        QPainterPath path;
        std::vector<QPointF> left, right;
        for (int s = 0; s <= segments; ++s) {
          const float f = static_cast<float>(s) / segments;
          // The width tapers to 55% at the branch end, which matches endWidth.
          const float w = width * (1.0f - 0.45f * f);
          const float nx = std::cos(a), ny = std::sin(a);  // perpendicular of (sin a, -cos a)
          left.emplace_back(pos.x() - nx * w * 0.5f, pos.y() - ny * w * 0.5f);
          right.emplace_back(pos.x() + nx * w * 0.5f, pos.y() + ny * w * 0.5f);
          if (s == segments) break;
          // h is the distance up the tree, so higher segments bend further under sway.
          const float h = height + f * len;
          a += (bendSeed * style.gnarl + static_cast<float>(rng.Range(-0.5, 0.5)) * style.gnarl) /
                   segments +
               sway * h * 0.004f / segments;
          // Angle 0 points straight up, because picture y decreases upward.
          pos += QPointF(std::sin(a) * len / segments, -std::cos(a) * len / segments);
        }
        path.moveTo(left.front());
        for (size_t i = 1; i < left.size(); ++i) path.lineTo(left[i]);
        // Walks the right edge backwards, so the outline closes as one polygon.
        for (size_t i = right.size(); i-- > 0;) path.lineTo(right[i]);
        path.closeSubpath();
        p.fillPath(path, style.bark);
        const float endWidth = width * 0.55f;
        // Recursion stops at depth 1 or below, or when a branch is shorter than 3; the end is
        // recorded as a tip.
        if (depth <= 1 || len < 3) {
          tips.push_back({pos, endWidth, depth});
          return;
        }
        // There is a 30% chance of three children instead of two.
        const int children = rng.Chance(0.3) ? 3 : 2;
        for (int c = 0; c < children; ++c) {
          const float spread = style.spread * static_cast<float>(rng.Range(0.6, 1.3));
          const float childAngle =
              a + (children == 2 ? (c == 0 ? -spread : spread) : (c - 1) * spread);
          // The first child keeps 95% of the end width and the others 80%. height accumulates so
          // that sway grows up the tree.
          grow(pos, len * style.shrink * static_cast<float>(rng.Range(0.8, 1.1)), childAngle,
               endWidth * (c == 0 ? 0.95f : 0.8f), depth - 1, height + len);
        }
      };
  p.save();
  p.setPen(Qt::NoPen);
  grow(base, length, angle, style.trunkWidth, style.depth, 0);
  p.restore();
  return tips;
}

void Grass(QPainter& p, const QRectF& area, int count, QColor dark, QColor light, uint32_t seed,
           float wind) {
  Rng rng(seed);
  p.save();
  for (int i = 0; i < count; ++i) {
    const float x = static_cast<float>(area.left() + rng.Uniform() * area.width());
    // Blade bases are scattered within 3 pixels above the bottom of the area.
    const float y = static_cast<float>(area.bottom() - rng.Uniform() * 3.0);
    const float h = static_cast<float>(area.height() * rng.Range(0.4, 1.0));
    const float lean = static_cast<float>(rng.Range(-0.35, 0.35)) + wind;
    const float t = static_cast<float>(rng.Uniform());
    QColor c;
    // The colour is a linear mix from dark to light by t.
    c.setRgbF(dark.redF() + (light.redF() - dark.redF()) * t,
              dark.greenF() + (light.greenF() - dark.greenF()) * t,
              dark.blueF() + (light.blueF() - dark.blueF()) * t);
    QPainterPath blade;
    blade.moveTo(x - 0.8f, y);
    // Two quadratic curves run from the left base to the tip at x + lean * h and back to the right
    // base, giving a blade about 1.6 px wide at its foot.
    blade.quadTo(x + lean * h * 0.3f, y - h * 0.6f, x + lean * h, y - h);
    blade.quadTo(x + lean * h * 0.3f + 0.4f, y - h * 0.6f, x + 0.8f, y);
    blade.closeSubpath();
    p.fillPath(blade, c);
  }
  p.restore();
}

}  // namespace varnok::art
