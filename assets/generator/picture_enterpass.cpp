// The enter-password background: a dark, rough stone wall with a faint cold light from the upper
// left. The password dialog shows its top-left 277 x 143 pixels.
#include "art.h"
#include "canvas.h"
#include "landscape.h"
#include "stone.h"

namespace varnok::art {

QImage RenderEnterPassBackground() {
  Canvas c(488, 319);
  MasonryStyle wall;
  wall.courseHeight = 15;
  wall.stoneLength = 30;
  wall.stone = Hex(0x3e3c40);
  wall.mortar = Hex(0x0e0d10);
  wall.grime = 0.5f;
  wall.mossAmount = 0.3f;
  wall.moss = Hex(0x2a3222);
  wall.seed = 621;
  SurfaceField w(c.rect());
  w.Fill([&](float x, float y) { return Masonry(x, y, wall); });
  Lighting light;
  light.ambient = {0.13f, 0.13f, 0.16f};
  light.directional = {0.3f, 0.31f, 0.38f};
  light.points.push_back({420, 300, 60, {0.5f, 0.24f, 0.1f}, 110});
  light.bump = 3.5f;
  w.Shade(c, light);
  Vignette(c, 0.35f);
  return c.ToImage();
}

}  // namespace varnok::art
