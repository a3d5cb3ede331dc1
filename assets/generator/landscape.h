// Outdoor pieces: skies with clouds, the moon and stars, hill and mountain ridges, mist, bare and
// leafy trees (with a sway for animation) and grass.
#pragma once

#include <QPainter>
#include <QPointF>
#include <QRect>
#include <cstdint>
#include <utility>
#include <vector>

#include "canvas.h"

namespace varnok::art {

// Vertical gradient through (fraction of the area's height, colour) stops.
void SkyGradient(Canvas& canvas, const QRect& area,
                 const std::vector<std::pair<float, Rgb>>& stops);

struct CloudStyle {
  float scale = 90;      // feature size in pixels
  float cover = 0.1f;    // -1 (clear) .. 1 (overcast)
  float stretch = 2.5f;  // horizontal stretch of the cloud bands
  Rgb lit = Hex(0x8a7a80);
  Rgb shade = Hex(0x2a2630);
  float lightX = 0, lightY = 1;  // direction from which the clouds are lit (picture space)
  float opacity = 1;
  uint32_t seed = 3;
};
void Clouds(Canvas& canvas, const QRect& area, const CloudStyle& style);

void Stars(Canvas& canvas, const QRect& area, float density, uint32_t seed);
void Moon(Canvas& canvas, float x, float y, float radius, Rgb colour, uint32_t seed);

// Heights of a ridge line at every column: y of the skyline.
std::vector<float> Ridge(int width, float baseY, float amplitude, float scale, uint32_t seed,
                         float sharpness = 0.5f);
// Fills below the ridge with colour from `top` (at the skyline) to `bottom` (at the area bottom),
// with a little texture.
void FillBelowRidge(Canvas& canvas, const std::vector<float>& ridge, int bottom, Rgb top,
                    Rgb bottom_colour, uint32_t seed, float texture = 0.08f);

// Mist: blends towards `colour` with a density rising towards y1 and fading above y0.
void Mist(Canvas& canvas, float y0, float y1, Rgb colour, float density, uint32_t seed);

// Darkens the corners.
void Vignette(Canvas& canvas, float strength);

struct TreeStyle {
  QColor bark = QColor(28, 24, 22);
  float trunkWidth = 8;
  int depth = 6;
  float spread = 0.55f;  // radians between child branches
  float shrink = 0.72f;  // length ratio of a child to its parent
  float gnarl = 0.35f;   // random bend of each branch
  uint32_t seed = 5;
};

// One branch end, for hanging leaves or a raven's perch on.
struct BranchTip {
  QPointF pos;
  float width;
  int depth;
};

// Draws a bare tree from `base` upwards (angle 0 is straight up, radians clockwise). `sway`
// bends every branch by an angle that grows with its height in the tree. Returns the tips.
std::vector<BranchTip> DrawTree(QPainter& p, QPointF base, float length, float angle,
                                const TreeStyle& style, float sway = 0);

// Blades of grass rooted along the bottom edge of `area`, bending by `wind`.
void Grass(QPainter& p, const QRectF& area, int count, QColor dark, QColor light, uint32_t seed,
           float wind = 0);

}  // namespace varnok::art
