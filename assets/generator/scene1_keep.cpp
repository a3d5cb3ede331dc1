// Scene 1: a keep on a crag against a stormy dusk. A long red banner hangs from a bar on the great
// tower's face and ripples in the wind; that banner is the scene's sprite.
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "art.h"
#include "flame.h"
#include "landscape.h"
#include "noise.h"
#include "raven_figure.h"
#include "scene_table.h"
#include "stone.h"

namespace varnok::art {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// The banner: hung from a bar at y 71, centred on x 306, 17 wide and 56 long.
constexpr float kBannerX = 306.0f, kBannerTop = 73.0f, kBannerLength = 54.0f, kBannerHalf = 8.5f;

float BannerSway(float s, float phase) {
  // A wave running down the cloth, growing towards the free end.
  return 4.2f * std::pow(s, 1.3f) * std::sin(kTau * (phase - 0.9f * s)) +
         0.8f * s * std::sin(kTau * (2 * phase - 1.7f * s) + 1.0f);
}

void DrawBanner(Canvas& c, float phase) {
  const QRect area(289, 64, 34, 72);
  const Rgb crimson = Hex(0x8a1612), gold = Hex(0xc79a3a);
  PaintSupersampled(c, area, 3, [&](float x, float y, Rgb& out) {
    const float s = (y - kBannerTop) / kBannerLength;
    if (s < 0 || s > 1) return false;
    const float cx = kBannerX + BannerSway(s, phase);
    const float u = (x - cx) / kBannerHalf;
    if (std::fabs(u) > 1) return false;
    // Swallowtail: a notch cut up the middle of the end.
    if (s > 0.8f && std::fabs(u) < (s - 0.8f) / 0.2f * 0.9f) return false;
    // Folds: the cloth turns towards and away from the light as the wave passes.
    const float fold = std::cos(kTau * (phase - 0.9f * s) + 0.5f) * std::fmin(1.0f, s * 2.5f);
    float light = 0.62f + 0.28f * fold * (0.6f + 0.4f * u) - 0.18f * u * u;
    Rgb col = crimson;
    if (std::fabs(u) > 0.8f || s < 0.07f) col = gold * 0.8f;
    // A gold diamond device with a dark raven sign in it.
    const float dx = std::fabs(u) * kBannerHalf, dy = std::fabs(s - 0.42f) * kBannerLength;
    if (dx + dy < 7.0f) col = gold;
    if (dx + dy < 5.0f) col = Hex(0x1a1410);
    out = col * light;
    return true;
  });
}

void DrawBannerBar(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(24, 20, 18));
  p.drawRect(QRectF(295.5, 70.5, 21, 2.5));
  p.drawEllipse(QPointF(295.5, 71.7), 1.8, 1.8);
  p.drawEllipse(QPointF(316.5, 71.7), 1.8, 1.8);
  // Brackets into the wall.
  p.drawRect(QRectF(297, 68, 1.5, 4));
  p.drawRect(QRectF(313.5, 68, 1.5, 4));
}

QPainterPath Crenellated(float x0, float x1, float top, float bottom, float merlon, float gap,
                         float depth) {
  QPainterPath path;
  path.moveTo(x0, bottom);
  path.lineTo(x0, top);
  float x = x0;
  while (x < x1 - 0.01f) {
    const float m = std::fmin(merlon, x1 - x);
    path.lineTo(x + m, top);
    x += m;
    if (x >= x1 - 0.01f) break;
    const float g = std::fmin(gap, x1 - x);
    path.lineTo(x, top + depth);
    path.lineTo(x + g, top + depth);
    path.lineTo(x + g, top);
    x += g;
  }
  path.lineTo(x1, bottom);
  path.closeSubpath();
  return path;
}

Canvas RenderBase() {
  Canvas c(kDesignWidth, kDesignHeight);
  SkyGradient(c, c.rect(),
              {{0.0f, Hex(0x121324)},
               {0.35f, Hex(0x2c2340)},
               {0.58f, Hex(0x63304a)},
               {0.7f, Hex(0xb4503a)},
               {0.76f, Hex(0xe08a4a)},
               {1.0f, Hex(0xe08a4a)}});
  CloudStyle high;
  high.scale = 70;
  high.cover = 0.15f;
  high.lit = Hex(0xc0624a);
  high.shade = Hex(0x1e1828);
  high.lightX = -0.3f;
  high.lightY = -1.0f;
  high.seed = 11;
  Clouds(c, QRect(0, 0, 512, 250), high);
  // Ravens wheeling far off.
  c.Paint([](QPainter& p) {
    DrawFlyingRaven(p, {92, 70}, 7, 0.2f);
    DrawFlyingRaven(p, {118, 58}, 5, 0.7f);
    DrawFlyingRaven(p, {140, 84}, 4, 0.45f);
    DrawFlyingRaven(p, {430, 44}, 5, 0.9f);
  });

  // Far mountains with haze, then nearer hills.
  FillBelowRidge(c, Ridge(512, 238, 40, 90, 21, 0.7f), 384, Hex(0x3a2a40), Hex(0x5a3440), 22,
                 0.05f);
  Mist(c, 200, 290, Hex(0xa04a40), 0.35f, 23);
  FillBelowRidge(c, Ridge(512, 286, 22, 60, 24, 0.5f), 384, Hex(0x1c1420), Hex(0x120e14), 25, 0.1f);

  // The crag under the keep.
  QPainterPath crag;
  crag.moveTo(120, 384);
  for (int i = 0; i <= 80; ++i) {
    // A rugged outline: steep on the left, a long ledge under the walls, falling away right.
    const float t = static_cast<float>(i) / 80.0f;
    const float x = 120.0f + t * 400.0f;
    float y;
    if (x < 215)
      y = 231 + 150 * std::pow((215 - x) / 95.0f, 1.6f);
    else if (x < 460)
      y = 231;
    else
      y = 231 + 150 * std::pow((x - 460) / 60.0f, 1.4f);
    y += 14.0f * Fbm2(x * 0.06f, 0.3f, 4, 33u) * SmoothStep(0, 25, std::fabs(y - 231));
    crag.lineTo(x, y);
  }
  crag.lineTo(520, 384);
  crag.closeSubpath();
  const QImage cragMask = PaintLayer(512, 384, [&](QPainter& p) { p.fillPath(crag, Qt::white); });
  SurfaceField rock(QRect(140, 215, 372, 169));
  // Stretched across, the ridged noise reads as vertical cliff faces split by cracks.
  rock.Fill([](float x, float y) { return Rock(x * 1.6f, y * 0.45f, 20, Hex(0x4e4244), 31); });
  Lighting rockLight;
  rockLight.ambient = {0.2f, 0.16f, 0.2f};
  rockLight.directional = {0.7f, 0.34f, 0.22f};
  rockLight.dirX = -0.8f;
  rockLight.dirY = -0.2f;
  rockLight.dirZ = 0.5f;
  rockLight.bump = 6;
  rock.Shade(c, rockLight, [&](int x, int y) { return MaskAt(cragMask, x, y); });
  c.ForEach(QRect(110, 220, 402, 164), [&](int x, int y, Rgb& out) {
    // The crag falls into shadow towards its foot.
    out *= 1.0f - 0.75f * SmoothStep(240, 360, y) * MaskAt(cragMask, x, y);
  });

  // The keep: curtain walls, a round turret, the great tower and a small tower.
  QPainterPath keep;
  keep.addPath(Crenellated(150, 262, 150, 236, 7, 5, 5));
  keep.addPath(Crenellated(350, 455, 165, 236, 7, 5, 5));
  keep.addPath(Crenellated(262, 350, 40, 236, 8, 6, 6));
  keep.addPath(Crenellated(430, 462, 128, 236, 6, 4, 4));
  keep.addRect(QRectF(146, 130, 28, 106));
  keep.setFillRule(Qt::WindingFill);
  const QImage keepMask = PaintLayer(512, 384, [&](QPainter& p) { p.fillPath(keep, Qt::white); });
  MasonryStyle wall;
  wall.courseHeight = 8;
  wall.stoneLength = 17;
  wall.joint = 0.55f;
  wall.bevel = 2.2f;
  wall.stone = Hex(0x5a524e);
  wall.mortar = Hex(0x2e2628);
  wall.tint = 0.12f;
  wall.grime = 0.5f;
  wall.seed = 41;
  SurfaceField stone(QRect(140, 36, 330, 204));
  stone.Fill([&](float x, float y) { return Masonry(x, y, wall); });
  Lighting keepLight;
  keepLight.ambient = {0.2f, 0.17f, 0.22f};
  keepLight.directional = {0.6f, 0.3f, 0.2f};
  keepLight.dirX = -0.7f;
  keepLight.dirY = 0.1f;
  keepLight.dirZ = 0.7f;
  keepLight.bump = 1.5f;
  keepLight.points.push_back({306, 224, 18, {1.4f, 0.6f, 0.2f}, 26});
  stone.Shade(c, keepLight, [&](int x, int y) { return MaskAt(keepMask, x, y); });

  // Shading: the tower's right side and the walls behind it fall into shadow, the sky rim lights
  // its left edge; a conical roof on the turret.
  c.Paint([&](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setClipPath(keep);
    QLinearGradient side(262, 0, 350, 0);
    side.setColorAt(0, QColor(255, 150, 90, 40));
    side.setColorAt(0.25, QColor(0, 0, 0, 0));
    side.setColorAt(0.8, QColor(10, 6, 16, 80));
    side.setColorAt(1, QColor(10, 6, 16, 150));
    p.setBrush(side);
    p.drawRect(QRectF(262, 34, 88, 202));
    QLinearGradient fall(0, 120, 0, 236);
    fall.setColorAt(0, QColor(0, 0, 0, 0));
    fall.setColorAt(1, QColor(8, 4, 12, 120));
    p.setBrush(fall);
    p.drawRect(QRectF(140, 120, 330, 116));
    p.setClipping(false);
    QPainterPath roof;
    roof.moveTo(142, 131);
    roof.lineTo(160, 92);
    roof.lineTo(178, 131);
    roof.closeSubpath();
    QLinearGradient slate(142, 0, 178, 0);
    slate.setColorAt(0, QColor(96, 58, 56));
    slate.setColorAt(0.45, QColor(52, 36, 44));
    slate.setColorAt(1, QColor(22, 16, 24));
    p.setBrush(slate);
    p.drawPath(roof);
    // Arrow slits and lit windows.
    p.setBrush(QColor(10, 8, 10));
    for (float y : {95.0f, 180.0f}) p.drawRect(QRectF(281, y, 2, 9));
    for (float y : {150.0f, 200.0f}) p.drawRect(QRectF(331, y, 2, 9));
  });
  auto window = [&](float x, float y, float w, float h) {
    c.Paint([&](QPainter& p) {
      QPainterPath arch;
      arch.moveTo(x, y + h);
      arch.lineTo(x, y + w / 2);
      arch.arcTo(QRectF(x, y, w, w), 180, -180);
      arch.lineTo(x + w, y + h);
      arch.closeSubpath();
      QLinearGradient g(0, y, 0, y + h);
      g.setColorAt(0, QColor(255, 200, 110));
      g.setColorAt(1, QColor(200, 90, 30));
      p.fillPath(arch, g);
    });
    AddGlow(c, x + w / 2, y + h / 2, w * 1.6f, Rgb{0.35f, 0.15f, 0.04f});
  };
  window(302, 150, 8, 13);
  window(302, 186, 8, 13);
  window(200, 196, 5, 8);
  window(392, 200, 5, 8);
  window(442, 150, 5, 8);
  window(157, 150, 5, 8);
  // The gate at the tower's foot, with torches either side.
  c.Paint([](QPainter& p) {
    QPainterPath gate;
    gate.moveTo(294, 236);
    gate.lineTo(294, 214);
    gate.arcTo(QRectF(294, 202, 24, 24), 180, -180);
    gate.lineTo(318, 236);
    gate.closeSubpath();
    p.fillPath(gate, QColor(20, 10, 8));
    p.setPen(QPen(QColor(70, 40, 24), 1.0));
    for (float x = 297; x < 318; x += 4) p.drawLine(QPointF(x, 212), QPointF(x, 236));
  });
  for (float x : {288.0f, 324.0f}) {
    AddGlow(c, x, 214, 9, Rgb{0.55f, 0.25f, 0.06f});
    DrawFlame(c, {x, 217, 3.5f, 7, static_cast<uint32_t>(x)}, 0.3f);
  }

  // Evening mist low around the crag's foot, then the dark foreground with grass and a dead tree.
  Mist(c, 280, 340, Hex(0x4a3040), 0.45f, 53);
  c.Paint([](QPainter& p) {
    QPainterPath ground;
    ground.moveTo(0, 330);
    ground.cubicTo(120, 318, 200, 345, 300, 350);
    ground.cubicTo(400, 356, 460, 335, 512, 340);
    ground.lineTo(512, 384);
    ground.lineTo(0, 384);
    ground.closeSubpath();
    p.fillPath(ground, QColor(14, 10, 14));
    Grass(p, QRectF(0, 318, 512, 66), 900, QColor(12, 9, 12), QColor(70, 42, 36), 51);
    TreeStyle tree;
    tree.bark = QColor(12, 9, 12);
    tree.trunkWidth = 7;
    tree.depth = 7;
    tree.seed = 52;
    DrawTree(p, {58, 345}, 55, -0.12f, tree);
  });
  Vignette(c, 0.45f);
  return c;
}

}  // namespace

SceneArt RenderKeepScene() {
  const SpriteLayout& sprite = SceneByNumber(1).sprites[0];
  Canvas base = RenderBase();
  base.Paint(DrawBannerBar);
  const int n = static_cast<int>(sprite.loop.size());
  const std::vector<QImage> cells = RenderLoopCells(base, sprite.dest, n, DrawBanner);
  Canvas backdrop = base;
  DrawBanner(backdrop, 0.0f);
  SceneArt art{"Varnok1.BMP", backdrop.ToImage(), {}};
  art.sheets.push_back(SheetFromLoop(sprite, cells, cells.front()));
  return art;
}

}  // namespace varnok::art
