// Scene 5: a high pasture at the end of a grey day. Standing stones crown the ridge, a drystone
// wall crosses the grass, a black-faced sheep grazes in front and a hawthorn bends in the wind on
// the left. The sheep and the tree are the sprites.
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "art.h"
#include "landscape.h"
#include "noise.h"
#include "random.h"
#include "scene_table.h"
#include "stone.h"

namespace varnok::art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Tree: the trunk rises from below the sprite rectangle (79, 131, 103, 139).
const QPointF kTreeBase(128, 284);

struct SheepPose {
  float head;  // radians below level: 0 looking ahead, about 1 with the muzzle in the grass
  float chew;  // 0 .. 1 jaw
  float ear;   // ear twitch
  float tail;  // tail flick
};

SheepPose SheepAt(float phase) {
  // Grazes, lifts its head to look round, grazes again; the loop ends where it began.
  const float tau = 2 * kPi;
  SheepPose s;
  const float up = SmoothStep(0.42f, 0.55f, phase) * (1.0f - SmoothStep(0.75f, 0.9f, phase));
  s.head = 1.05f - 1.2f * up + 0.05f * std::sin(tau * 4 * phase) * (1 - up);
  s.chew = up > 0.5f ? 0.5f + 0.5f * std::sin(tau * 6 * phase) : 0.0f;
  s.ear = std::sin(tau * phase * 2) > 0.8f ? 1.0f : 0.0f;
  s.tail = std::pow(std::fmax(0.0f, std::sin(tau * (phase - 0.2f))), 8.0f);
  return s;
}

void DrawSheep(QPainter& p, QPointF c, float scale, const SheepPose& pose, bool dim) {
  p.save();
  p.translate(c);
  p.scale(scale, scale);
  p.setPen(Qt::NoPen);
  const QColor leg(24, 20, 20), face(30, 26, 26);
  // Legs.
  for (float lx : {-20.0f, -11.0f, 14.0f, 22.0f}) {
    p.setBrush(lx == -11.0f || lx == 22.0f ? leg.darker(130) : leg);
    p.drawRoundedRect(QRectF(lx - 1.8, 8, 3.6, 23), 1.5, 1.5);
  }
  // Tail.
  p.save();
  p.translate(28, -3);
  p.rotate(-10 - 30 * pose.tail);
  p.setBrush(QColor(150, 142, 128));
  p.drawEllipse(QPointF(1.5, 4.5), 3, 6);
  p.restore();
  // Wool: overlapping puffs, lit from the upper left.
  Rng rng(77);
  QPainterPath wool;
  for (int i = 0; i < 26; ++i) {
    const float a = static_cast<float>(rng.Range(0, 2 * kPi));
    const float r = static_cast<float>(rng.Range(0.55, 0.95));
    wool.addEllipse(QPointF(std::cos(a) * 24 * r, std::sin(a) * 12 * r - 2), rng.Range(8, 11),
                    rng.Range(7, 10));
  }
  wool.setFillRule(Qt::WindingFill);
  wool = wool.simplified();
  QLinearGradient g(-20, -20, 18, 18);
  const int lift = dim ? -50 : -22;
  g.setColorAt(0, QColor(226 + lift, 220 + lift, 204 + lift));
  g.setColorAt(0.55, QColor(176 + lift, 168 + lift, 150 + lift));
  g.setColorAt(1, QColor(104 + lift, 98 + lift, 88 + lift));
  p.fillPath(wool, g);
  // Curls.
  p.setPen(QPen(QColor(120, 112, 100, 120), 0.8));
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < 30; ++i) {
    const QPointF at(rng.Range(-24, 24), rng.Range(-12, 9));
    if (!wool.contains(at)) continue;
    p.drawArc(QRectF(at.x() - 2, at.y() - 2, 4, 4), 0, 16 * 200);
  }
  p.setPen(Qt::NoPen);
  // Head on the neck at the front (left).
  p.save();
  p.translate(-27, -6);
  p.rotate(20 - pose.head * 70);
  QPainterPath head;
  head.moveTo(0, -5);
  head.quadTo(-14, -7, -21, -1);
  head.quadTo(-22, 3 + pose.chew, -17, 4 + pose.chew);
  head.quadTo(-8, 6, 0, 6);
  head.closeSubpath();
  p.fillPath(head, face);
  p.setBrush(QColor(70, 64, 60));
  p.drawEllipse(QPointF(-9, -3), 1.1, 0.9);  // eye glint
  // Ears.
  p.save();
  p.translate(-3, -4);
  p.rotate(-30 - 25 * pose.ear);
  p.setBrush(face);
  p.drawEllipse(QPointF(6, 0), 6.5, 2.2);
  p.restore();
  // Woolly poll.
  p.setBrush(QColor(200, 194, 178));
  p.drawEllipse(QPointF(0, -2), 6, 6);
  p.restore();
  p.restore();
}

// A hawthorn: bare limbs with clumps of leaves at the ends, berries here and there.
TreeStyle HawthornStyle() {
  TreeStyle tree;
  tree.bark = QColor(34, 28, 24);
  tree.trunkWidth = 10;
  tree.depth = 6;
  tree.spread = 0.28f;
  tree.shrink = 0.8f;
  tree.gnarl = 0.4f;
  tree.seed = 511;
  return tree;
}

float HawthornSway(float phase) {
  return 0.35f * std::sin(2 * kPi * phase) + 0.08f * std::sin(4 * kPi * phase + 1.0f);
}

// Where the tree stands and how large it is drawn: the crown, at either end of its sway and with
// its leaves, is centred in the sprite rectangle and kept inside it with a margin.
struct TreeFit {
  QPointF base;
  float scale;
};

TreeFit FitHawthorn() {
  const QRectF room(79 + 8, 131 + 8, 103 - 16, 139 - 16);
  constexpr float kReach = 9.0f;  // leaves round a tip
  QImage scratch(8, 8, QImage::Format_ARGB32_Premultiplied);
  float left = 0, right = 0, top = 0;
  for (float sway : {-0.45f, 0.0f, 0.45f}) {
    QPainter p(&scratch);
    for (const BranchTip& t : DrawTree(p, kTreeBase, 36, 0.02f, HawthornStyle(), sway)) {
      left = std::min(left, static_cast<float>(t.pos.x() - kTreeBase.x()) - kReach);
      right = std::max(right, static_cast<float>(t.pos.x() - kTreeBase.x()) + kReach);
      top = std::min(top, static_cast<float>(t.pos.y() - kTreeBase.y()) - kReach);
    }
  }
  const float scale = std::min({1.0f, static_cast<float>(room.width()) / (right - left),
                                static_cast<float>(room.top() - kTreeBase.y()) / top});
  const float baseX = static_cast<float>(room.center().x()) - scale * (left + right) * 0.5f;
  return {QPointF(std::clamp(baseX, 95.0f, 166.0f), kTreeBase.y()), scale};
}

void DrawHawthorn(Canvas& c, float phase) {
  static const TreeFit fit = FitHawthorn();
  const float sway = HawthornSway(phase);
  c.Paint([&](QPainter& p) {
    // Drawn at kTreeBase, then moved and scaled so its foot lands on fit.base.
    p.translate(fit.base);
    p.scale(fit.scale, fit.scale);
    p.translate(-kTreeBase);
    const std::vector<BranchTip> tips = DrawTree(p, kTreeBase, 36, 0.02f, HawthornStyle(), sway);
    Rng rng(512);
    for (const BranchTip& t : tips) {
      for (int k = 0; k < 8; ++k) {
        const QPointF at = t.pos + QPointF(rng.Range(-6, 6), rng.Range(-6, 4));
        const float r = static_cast<float>(rng.Range(1.8, 3.8));
        QRadialGradient leaf(at - QPointF(r * 0.4, r * 0.5), r * 1.4);
        leaf.setColorAt(0, QColor(84, 96, 50));
        leaf.setColorAt(0.6, QColor(46, 58, 30));
        leaf.setColorAt(1, QColor(24, 32, 18));
        p.setBrush(leaf);
        p.setPen(Qt::NoPen);
        p.drawEllipse(at, r, r * 0.8);
        if (rng.Chance(0.12)) {
          p.setBrush(QColor(112, 22, 18));
          p.drawEllipse(at + QPointF(rng.Range(-2, 2), rng.Range(0, 3)), 0.9, 0.9);
        }
      }
    }
  });
}

Canvas RenderBase() {
  Canvas c(kDesignWidth, kDesignHeight);
  SkyGradient(c, QRect(0, 0, 512, 230),
              {{0.0f, Hex(0x262c3c)},
               {0.45f, Hex(0x4e5262)},
               {0.7f, Hex(0xa08060)},
               {1.0f, Hex(0xd09a60)}});
  CloudStyle overcast;
  overcast.scale = 80;
  overcast.cover = 0.25f;
  overcast.stretch = 3;
  overcast.lit = Hex(0xb08c70);
  overcast.shade = Hex(0x363a4a);
  overcast.lightX = 0.4f;
  overcast.lightY = -1.0f;
  overcast.seed = 513;
  Clouds(c, QRect(0, 0, 512, 150), overcast);
  FillBelowRidge(c, Ridge(512, 150, 30, 120, 514, 0.6f), 384, Hex(0x464c5e), Hex(0x5a5e68), 515,
                 0.05f);
  Mist(c, 130, 185, Hex(0x9a8c7c), 0.5f, 516);
  const std::vector<float> ridge = Ridge(512, 186, 14, 90, 517, 0.2f);
  FillBelowRidge(c, ridge, 384, Hex(0x4e5a3a), Hex(0x3a4a28), 518, 0.12f);
  // Grass texture: patches and streaks, darker towards the front.
  c.ForEach(QRect(0, 160, 512, 224), [&](int x, int y, Rgb& out) {
    const float ry = ridge[static_cast<size_t>(x)];
    if (y < ry) return;
    const float n = Fbm2(x * 0.03f, y * 0.06f, 5, 519u);
    const float streak = Noise2(x * 0.25f, y * 0.5f, 520u);
    const float depth = SmoothStep(ry, 384, static_cast<float>(y));
    const Rgb grass = Mix(Hex(0x4a5436), Hex(0x222c18), depth);
    const Rgb dry = Mix(Hex(0x6a5a3c), Hex(0x3a3022), depth);
    Rgb col = Mix(grass, dry, 0.6f * SmoothStep(0.0f, 0.9f, n));
    col *= 0.92f + 0.08f * streak;
    // Heather in the foreground.
    if (y > 300 && Hash01(x, y, 521u) < 0.03f * depth) col = Hex(0x6a3a5a) * (0.6f + 0.4f * depth);
    out = col;
  });
  // Standing stones on the ridge.
  c.Paint([&](QPainter& p) {
    struct Menhir {
      float x, w, h, lean;
    };
    const Menhir stones[] = {{372, 8, 22, -0.05f},
                             {392, 10, 28, 0.04f},
                             {414, 7, 18, 0.1f},
                             {436, 11, 26, -0.03f},
                             {458, 8, 20, 0.06f}};
    for (const Menhir& m : stones) {
      const float base = ridge[static_cast<size_t>(m.x)] + 3;
      p.save();
      p.translate(m.x, base);
      p.rotate(m.lean * 180 / kPi);
      QPainterPath s;
      s.moveTo(-m.w / 2, 0);
      s.lineTo(-m.w / 2 + 1, -m.h + 3);
      s.quadTo(0, -m.h - 1, m.w / 2 - 1, -m.h + 2);
      s.lineTo(m.w / 2, 0);
      s.closeSubpath();
      QLinearGradient g(-m.w / 2, 0, m.w / 2, 0);
      g.setColorAt(0, QColor(110, 112, 110));
      g.setColorAt(0.5, QColor(78, 80, 82));
      g.setColorAt(1, QColor(44, 46, 50));
      p.fillPath(s, g);
      p.restore();
    }
  });
  // A drystone wall running across the pasture.
  {
    QPainterPath wallPath;
    std::vector<QPointF> top;
    for (int x = -4; x <= 516; x += 4) {
      const float y = 226 - 10 * std::sin(x / 512.0f * kPi) + 4 * Fbm2(x * 0.02f, 1.0f, 3, 522u);
      top.emplace_back(x, y);
    }
    wallPath.moveTo(top.front());
    for (const QPointF& q : top) wallPath.lineTo(q);
    for (auto it = top.rbegin(); it != top.rend(); ++it) wallPath.lineTo(it->x(), it->y() + 13);
    wallPath.closeSubpath();
    const QImage mask = PaintLayer(512, 384, [&](QPainter& p) { p.fillPath(wallPath, Qt::white); });
    MasonryStyle dry;
    dry.courseHeight = 4.5f;
    dry.stoneLength = 9;
    dry.joint = 0.6f;
    dry.bevel = 1.5f;
    dry.stone = Hex(0x7a7a72);
    dry.mortar = Hex(0x1e2018);
    dry.tint = 0.25f;
    dry.mossAmount = 0.6f;
    dry.moss = Hex(0x4a5a30);
    dry.seed = 523;
    SurfaceField field(QRect(0, 200, 512, 50));
    field.Fill([&](float x, float y) { return Masonry(x, y, dry); });
    Lighting l;
    l.ambient = {0.45f, 0.46f, 0.5f};
    l.directional = {0.55f, 0.5f, 0.42f};
    l.dirX = -0.4f;
    l.dirY = -0.7f;
    l.dirZ = 0.6f;
    l.bump = 3;
    field.Shade(c, l, [&](int x, int y) { return MaskAt(mask, x, y); });
  }
  c.Paint([](QPainter& p) {
    // Sheep further off.
    DrawSheep(p, {432, 216}, 0.35f, {0.9f, 0, 0, 0}, true);
    DrawSheep(p, {470, 224}, 0.4f, {0.1f, 0, 0, 0}, true);
    DrawSheep(p, {214, 240}, 0.45f, {1.0f, 0, 0, 0}, true);
    // Shadow under the near sheep.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 14, 6, 110));
    p.drawEllipse(QPointF(308, 286), 40, 6);
    // Foreground grass and a few rocks.
    for (const QRectF& r : {QRectF(18, 336, 46, 22), QRectF(440, 346, 60, 26)}) {
      QRadialGradient rock(r.topLeft() + QPointF(r.width() * 0.35, r.height() * 0.3),
                           r.width() * 0.7);
      rock.setColorAt(0, QColor(96, 94, 88));
      rock.setColorAt(0.6, QColor(52, 52, 50));
      rock.setColorAt(1, QColor(22, 24, 20));
      p.setBrush(rock);
      QPainterPath boulder;
      boulder.moveTo(r.left(), r.bottom());
      boulder.cubicTo(r.left(), r.top() + r.height() * 0.3, r.left() + r.width() * 0.3, r.top(),
                      r.center().x(), r.top());
      boulder.cubicTo(r.right() - r.width() * 0.2, r.top(), r.right(), r.top() + r.height() * 0.4,
                      r.right(), r.bottom());
      boulder.closeSubpath();
      p.drawPath(boulder);
    }
    Grass(p, QRectF(0, 330, 512, 54), 700, QColor(26, 34, 18), QColor(92, 96, 56), 524, 0.35f);
    // Tufts round the tree's foot and the sheep's hooves.
    Grass(p, QRectF(90, 272, 80, 12), 70, QColor(24, 32, 16), QColor(62, 66, 38), 525, 0.3f);
    Grass(p, QRectF(262, 281, 90, 8), 60, QColor(24, 32, 16), QColor(66, 70, 40), 526, 0.3f);
  });
  // Evening light: warm low in the sky, dimmer on the land.
  c.ForEach(QRect(0, 170, 512, 214), [](int, int y, Rgb& out) {
    out *= 1.0f - 0.25f * SmoothStep(170, 384, static_cast<float>(y));
  });
  Vignette(c, 0.45f);
  return c;
}

void DrawNearSheep(Canvas& c, float phase) {
  c.Paint([&](QPainter& p) { DrawSheep(p, {310, 254}, 1.0f, SheepAt(phase), false); });
}

}  // namespace

SceneArt RenderPastureScene() {
  const SceneSpec& scene = SceneByNumber(5);
  const Canvas base = RenderBase();
  const SpriteLayout& sheep = scene.sprites[0];
  const SpriteLayout& tree = scene.sprites[1];
  const std::vector<QImage> sheepCells =
      RenderLoopCells(base, sheep.dest, static_cast<int>(sheep.loop.size()), DrawNearSheep);
  const std::vector<QImage> treeCells =
      RenderLoopCells(base, tree.dest, static_cast<int>(tree.loop.size()), DrawHawthorn);
  Canvas backdrop = base;
  DrawNearSheep(backdrop, 0);
  DrawHawthorn(backdrop, 0);
  SceneArt art{"Varnok5.BMP", backdrop.ToImage(), {}};
  art.sheets.push_back(SheetFromLoop(sheep, sheepCells, sheepCells.front()));
  art.sheets.push_back(SheetFromLoop(tree, treeCells, treeCells.front()));
  return art;
}

}  // namespace varnok::art
