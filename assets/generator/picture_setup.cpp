// The settings dialog background: a dark stone wall above a flagstone floor seen in perspective.
// Only the top 382 rows show; white labels sit on the wall, so it stays dark and even.
#include <cmath>

#include "art.h"
#include "canvas.h"
#include "flame.h"
#include "landscape.h"
#include "stone.h"

namespace varnok::art {

QImage RenderSetupBackground() {
  constexpr int kW = 340, kH = 422, kFloor = 318;
  Canvas c(kW, kH);
  MasonryStyle wall;
  wall.courseHeight = 18;
  wall.stoneLength = 38;
  wall.stone = Hex(0x4a4440);
  wall.mortar = Hex(0x141210);
  wall.grime = 0.4f;
  wall.seed = 611;
  SurfaceField w(QRect(0, 0, kW, kFloor));
  w.Fill([&](float x, float y) { return Masonry(x, y, wall); });
  Lighting light;
  light.ambient = {0.16f, 0.15f, 0.16f};
  light.points.push_back({170, 150, 160, {0.55f, 0.32f, 0.18f}, 170});
  light.bump = 2;
  w.Shade(c, light);

  // Floor: flagstones on a plane seen from above the far edge.
  FlagstoneStyle floor;
  floor.size = 1.0f;
  floor.stone = Hex(0x4a4440);
  floor.joints = Hex(0x100e0c);
  floor.seed = 612;
  c.ForEach(QRect(0, kFloor, kW, kH - kFloor), [&](int x, int y, Rgb& out) {
    const float depth = 60.0f / (y + 0.5f - kFloor + 6.0f);  // distance into the room
    const float u = (x + 0.5f - kW / 2.0f) * depth / 60.0f;
    const SurfaceSample s = Flagstones(u * 1.6f, depth * 1.6f, floor, 1.2f);
    const float lit = 0.28f + 0.35f * std::exp(-depth * 0.25f) * (0.6f + 0.4f * s.height);
    out = s.albedo * lit;
  });
  // The skirting shadow where the wall meets the floor.
  c.ForEach(QRect(0, kFloor - 6, kW, 16), [&](int, int y, Rgb& out) {
    out *= 0.55f + 0.45f * SmoothStep(0.0f, 8.0f, std::fabs(y + 0.5f - kFloor));
  });
  Vignette(c, 0.5f);
  return c.ToImage();
}

}  // namespace varnok::art
