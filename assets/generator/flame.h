// Fire: flames drawn per pixel from looping noise, the warm glow around them, and the flicker
// of that glow. Everything driven by `phase` repeats exactly with period 1.
#pragma once

#include <QRect>
#include <cstdint>

#include "canvas.h"

namespace varnok::art {

struct FlameShape {
  float x, y;    // middle of the flame's base, picture coordinates
  float width;   // at the widest
  float height;  // base to tip
  uint32_t seed;
  float lean = 0;  // sideways drift of the tip, in widths
};

// Adds the flame at `phase` to the canvas (only inside the canvas, so a sprite-sized copy works).
void DrawFlame(Canvas& canvas, const FlameShape& flame, float phase);

// Adds a soft light of `colour` around (x, y), strongest at the centre.
void AddGlow(Canvas& canvas, float x, float y, float radius, Rgb colour);

// Brightness of a flickering fire at `phase`: about 1 on average, periodic in phase.
float FlickerLevel(float phase, uint32_t seed);

// Scales the canvas brightness around (x, y) by 1 + amount * (level - 1), fading to no change
// `margin` pixels inside the edge of `window` and outside `radius`.
void ApplyFlicker(Canvas& canvas, float x, float y, float radius, float amount, float level,
                  const QRect& window, float margin);

}  // namespace varnok::art
