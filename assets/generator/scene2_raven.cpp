// Scene 2: a dead tree on a graveyard hill under the full moon. A raven sits on the branch that
// crosses the moon, looks about, caws and beats its wings. The raven is a colour-keyed sprite
// drawn over a patch of the backdrop, so the backdrop itself shows the branch without the bird.
#include <QPainterPath>
#include <array>
#include <cmath>
#include <numbers>

#include "art.h"
#include "landscape.h"
#include "noise.h"
#include "raven_figure.h"
#include "scene_table.h"

namespace varnok::art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The perch runs through the sprite rectangle (334, 86, 53, 32); the raven's feet stand on it.
constexpr float kPerchY = 116.8f;
constexpr QPointF kFeetInCell(27.5, 29.2);

struct Key {
  float phase;
  RavenPose pose;
};

// One loop of the raven's behaviour; the last key leads back into the first.
const std::array<Key, 11> kKeys = {{
    {0.00f, {}},
    {0.12f, {-0.6f, -0.3f, 0.18f, 0, 0, 0, 0, 0}},  // looks up
    {0.24f, {0.3f, 0.0f, -0.05f, 0, 0, 0, 0, 0}},
    {0.33f, {-1.0f, 0.6f, 0.22f, 0.15f, 0, 0.3f, 0.12f, 0.12f}},  // draws breath
    {0.39f, {-1.6f, 1.0f, 0.3f, 1.0f, 0, 0.6f, 0.25f, 0.2f}},     // caws
    {0.47f, {-0.4f, 0.2f, 0.05f, 0.1f, 0, 0.2f, 0.05f, 0.0f}},
    {0.56f, {0.0f, 0.5f, 0.0f, 0, 0.35f, 0.8f, 0.1f, 0.05f}},    // wings open
    {0.64f, {0.4f, 0.8f, -0.05f, 0, 0.72f, 1.0f, 0.25f, 0.0f}},  // wings high
    {0.72f, {0.2f, 0.6f, 0.0f, 0, 0.3f, 0.6f, 0.12f, 0.0f}},
    {0.80f, {0.3f, 0.7f, 0.0f, 0, 0.65f, 0.9f, 0.2f, 0.0f}},  // second beat
    {0.90f, {0.0f, 0.2f, 0.0f, 0, 0.0f, 0.3f, 0.0f, 0.06f}},  // settles
}};

float Ease(float t) {
  return t * t * (3 - 2 * t);
}

RavenPose PoseAt(float phase) {
  size_t i = 0;
  while (i + 1 < kKeys.size() && kKeys[i + 1].phase <= phase) ++i;
  const Key& a = kKeys[i];
  const Key& b = i + 1 < kKeys.size() ? kKeys[i + 1] : Key{1.0f, kKeys[0].pose};
  const float t = Ease((phase - a.phase) / (b.phase - a.phase));
  auto mix = [t](float x, float y) { return x + (y - x) * t; };
  RavenPose p;
  p.headX = mix(a.pose.headX, b.pose.headX);
  p.headY = mix(a.pose.headY, b.pose.headY);
  p.headTilt = mix(a.pose.headTilt, b.pose.headTilt);
  p.beakOpen = mix(a.pose.beakOpen, b.pose.beakOpen);
  p.wingLift = mix(a.pose.wingLift, b.pose.wingLift);
  p.bob = mix(a.pose.bob, b.pose.bob);
  p.tail = mix(a.pose.tail, b.pose.tail);
  p.lean = mix(a.pose.lean, b.pose.lean);
  // Breathing.
  p.bob += 0.3f * std::sin(2 * kPi * 3 * phase);
  return p;
}

void DrawPerch(QPainter& p) {
  const QColor bark(16, 15, 20);
  p.setPen(Qt::NoPen);
  QPainterPath limb;
  // From the trunk out to the left, thinning, passing under the raven's feet.
  limb.moveTo(466, 190);
  limb.cubicTo(430, 145, 398, 121, 360, kPerchY - 1.8);
  limb.cubicTo(335, 114, 310, 111, 292, 101);
  limb.lineTo(291, 102.5);
  limb.cubicTo(310, 115, 335, 118.5, 360, kPerchY + 2.0);
  limb.cubicTo(396, 128, 420, 155, 452, 206);
  limb.closeSubpath();
  p.fillPath(limb, bark);
  // Twigs off the limb, kept clear of the raven.
  QPen twig(bark, 1.2);
  twig.setCapStyle(Qt::RoundCap);
  p.setPen(twig);
  p.drawLine(QPointF(318, 110), QPointF(305, 92));
  p.drawLine(QPointF(305, 92), QPointF(300, 84));
  p.drawLine(QPointF(305, 92), QPointF(296, 95));
  p.drawLine(QPointF(400, 128), QPointF(404, 104));
  p.drawLine(QPointF(404, 104), QPointF(398, 92));
  p.drawLine(QPointF(404, 104), QPointF(414, 95));
}

Canvas RenderBase() {
  Canvas c(kDesignWidth, kDesignHeight);
  SkyGradient(c, c.rect(),
              {{0.0f, Hex(0x06070f)},
               {0.45f, Hex(0x141a2c)},
               {0.75f, Hex(0x2a3148)},
               {1.0f, Hex(0x2a3148)}});
  Stars(c, QRect(0, 0, 512, 260), 0.004f, 61);
  Moon(c, 368, 84, 34, Hex(0xe8e4d4), 62);
  CloudStyle wisps;
  wisps.scale = 55;
  wisps.cover = -0.25f;
  wisps.stretch = 4;
  wisps.lit = Hex(0x9aa0b8);
  wisps.shade = Hex(0x1a1e2e);
  wisps.lightX = 0.2f;
  wisps.lightY = 0.6f;
  wisps.opacity = 0.85f;
  wisps.seed = 63;
  Clouds(c, QRect(0, 0, 512, 280), wisps);
  // Far hills, mist in the valley, the near hill.
  FillBelowRidge(c, Ridge(512, 268, 26, 110, 64, 0.3f), 384, Hex(0x1c2234), Hex(0x161a28), 65);
  Mist(c, 250, 320, Hex(0x5a6480), 0.4f, 66);
  QPainterPath hill;
  hill.moveTo(0, 318);
  hill.cubicTo(120, 300, 260, 262, 380, 270);
  hill.cubicTo(450, 274, 490, 290, 512, 296);
  hill.lineTo(512, 384);
  hill.lineTo(0, 384);
  hill.closeSubpath();
  c.Paint([&](QPainter& p) {
    QLinearGradient g(0, 262, 0, 384);
    g.setColorAt(0, QColor(26, 30, 40));
    g.setColorAt(1, QColor(8, 9, 13));
    p.fillPath(hill, g);
  });
  c.ForEach(QRect(0, 260, 512, 124), [&](int x, int y, Rgb& out) {
    out *= 1.0f + 0.25f * Fbm2(x * 0.04f, y * 0.09f, 4, 67u);
  });
  c.Paint([&](QPainter& p) {
    // Graves leaning on the hill, lit on their moon side.
    struct Stone {
      float x, y, w, h, lean;
    };
    const Stone stones[] = {{70, 318, 13, 22, -0.08f}, {112, 306, 10, 17, 0.1f},
                            {168, 296, 15, 25, 0.04f}, {222, 286, 9, 15, -0.12f},
                            {268, 283, 12, 19, 0.06f}, {36, 338, 16, 27, 0.12f}};
    for (const Stone& s : stones) {
      p.save();
      p.translate(s.x, s.y);
      p.rotate(s.lean * 180 / kPi);
      QPainterPath g;
      g.moveTo(-s.w / 2, 0);
      g.lineTo(-s.w / 2, -s.h + s.w / 2);
      g.arcTo(QRectF(-s.w / 2, -s.h, s.w, s.w), 180, -180);
      g.lineTo(s.w / 2, 0);
      g.closeSubpath();
      QLinearGradient lg(-s.w / 2, 0, s.w / 2, 0);
      lg.setColorAt(0, QColor(24, 26, 34));
      lg.setColorAt(0.7, QColor(58, 62, 76));
      lg.setColorAt(1, QColor(92, 98, 116));
      p.fillPath(g, lg);
      p.restore();
    }
    Grass(p, QRectF(0, 280, 512, 104), 700, QColor(8, 9, 12), QColor(44, 50, 60), 68, 0.25f);
    // The dead tree: a leaning trunk on the right with bare crown.
    TreeStyle tree;
    tree.bark = QColor(16, 15, 20);
    tree.trunkWidth = 16;
    tree.depth = 6;
    tree.spread = 0.5f;
    tree.gnarl = 0.5f;
    tree.seed = 69;
    // Trunk from the ground up to the fork where the perch limb leaves it.
    QPainterPath trunk;
    trunk.moveTo(448, 384);
    trunk.cubicTo(466, 330, 450, 260, 452, 196);
    trunk.lineTo(470, 186);
    trunk.cubicTo(474, 260, 490, 330, 506, 384);
    trunk.closeSubpath();
    p.fillPath(trunk, tree.bark);
    tree.trunkWidth = 11;
    tree.depth = 6;
    DrawTree(p, {464, 192}, 42, 0.35f, tree);
    tree.seed = 70;
    tree.trunkWidth = 7;
    tree.depth = 5;
    DrawTree(p, {470, 250}, 30, 1.1f, tree);
    DrawPerch(p);
  });
  Vignette(c, 0.5f);
  return c;
}

}  // namespace

SceneArt RenderRavenScene() {
  const SceneSpec& scene = SceneByNumber(2);
  const SpriteLayout& patchSpec = scene.sprites[0];
  const SpriteLayout& ravenSpec = scene.sprites[1];
  const Canvas base = RenderBase();
  SceneArt art{"Varnok2.BMP", base.ToImage(), {}};

  SpriteSheet patch(patchSpec.file, patchSpec.layout);
  patch.Put(0, 0, art.backdrop.copy(patchSpec.dest));
  art.sheets.push_back(std::move(patch));

  const QSize cell = ravenSpec.dest.size();
  std::vector<QImage> loop;
  const int n = static_cast<int>(ravenSpec.loop.size());
  for (int i = 0; i < n; ++i)
    loop.push_back(KeyedRavenCell(cell, kFeetInCell, 1.08f, PoseAt(static_cast<float>(i) / n)));
  // Cells 0 .. 2 come before the loop and are never shown; they hold the resting bird.
  art.sheets.push_back(SheetFromLoop(ravenSpec, loop, loop.front()));
  return art;
}

}  // namespace varnok::art
