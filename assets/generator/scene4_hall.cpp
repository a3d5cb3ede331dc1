// Scene 4: the great hall. Pillars run towards a throne on its dais between two long banners; a
// brazier burns on a tall stand to the right and an iron lantern hangs on a chain, swinging in the
// draught. The brazier's fire and the lantern are the two sprites.
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "art.h"
#include "flame.h"
#include "interior.h"
#include "landscape.h"
#include "noise.h"
#include "scene_table.h"

namespace varnok::art {

namespace {

// The hall's walls stand at x = ±6, the back wall at z = 12 and the ceiling at y = 7.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfWidth = 6.0f;
constexpr float kBack = 12.0f;
constexpr float kCeiling = 7.0f;
constexpr float kPillarX = 4.4f;
constexpr float kPillarR = 0.45f;
// Six pillars in all: one at each of these depths on each side, at x = ±kPillarX.
const float kPillarZ[] = {3.5f, 7.5f, 11.0f};

const Camera kCamera{{0.0f, 1.6f, 0.0f}, 320.0f, 256.0f, 210.0f};

// The brazier's fire inside (344, 100, 46, 96).
const FlameShape kFire{367.0f, 160.0f, 27.0f, 48.0f, 401u, 0.0f};
// The lantern's pivot inside (233, 90, 49, 72): the chain above it does not move.
constexpr float kPivotX = 257.5f, kPivotY = 92.0f;
// The lantern's largest swing, 11° each way, in radians.
constexpr float kSwing = 11.0f * kPi / 180.0f;

// Same contract as a ray trace that keeps the nearest hit. The materials are 0 floor, 1 side
// walls, 2 back wall, 3 ceiling and 4 pillars; hit.t must start at or above 1e8 for a miss to
// return false.
bool Trace(const Vec3& o, const Vec3& d, Hit& hit) {
  const Vec3 up{0, 1, 0}, along{0, 0, 1}, across{1, 0, 0};
  auto take = [&](float t, const Vec3& n, const Vec3& tu, const Vec3& tv, int material, float u,
                  float v) {
    if (t > 0 && t < hit.t) hit = {t, o + d * t, n, tu, tv, u, v, material};
  };
  if (float t = RayPlane(o, d, {0, 0, 0}, up); t > 0) {
    const Vec3 p = o + d * t;
    // The floor has no near limit in z; only the width and the back wall bound it.
    if (std::fabs(p.x) <= kHalfWidth && p.z <= kBack) take(t, up, across, along, 0, p.x, p.z);
  }
  if (float t = RayPlane(o, d, {0, kCeiling, 0}, {0, -1, 0}); t > 0) {
    const Vec3 p = o + d * t;
    if (std::fabs(p.x) <= kHalfWidth && p.z <= kBack)
      take(t, {0, -1, 0}, across, along, 3, p.x, p.z);
  }
  for (int side : {-1, 1}) {
    const Vec3 n{-static_cast<float>(side), 0, 0};
    if (float t = RayPlane(o, d, {side * kHalfWidth, 0, 0}, n); t > 0) {
      const Vec3 p = o + d * t;
      if (p.y >= 0 && p.y <= kCeiling && p.z <= kBack) take(t, n, along, up, 1, p.z, -p.y);
    }
  }
  if (float t = RayPlane(o, d, {0, 0, kBack}, {0, 0, -1}); t > 0) {
    const Vec3 p = o + d * t;
    if (std::fabs(p.x) <= kHalfWidth && p.y >= 0 && p.y <= kCeiling)
      take(t, {0, 0, -1}, across, up, 2, p.x + 30, -p.y);
  }
  for (int side : {-1, 1}) {
    for (float cz : kPillarZ) {
      const float cx = side * kPillarX;
      const float ox = o.x - cx, oz = o.z - cz;
      // The pillars are vertical cylinders, so only the x and z parts of the ray enter the
      // quadratic; height is checked against 0..kCeiling afterwards.
      const float a = d.x * d.x + d.z * d.z;
      const float b = 2 * (ox * d.x + oz * d.z);
      const float c = ox * ox + oz * oz - kPillarR * kPillarR;
      const float disc = b * b - 4 * a * c;
      if (disc < 0) continue;
      // The smaller root is the near face of the pillar, seen from outside; the camera at x = 0 is
      // well away from pillars centred at x = ±4.4.
      const float t = (-b - std::sqrt(disc)) / (2 * a);
      if (t <= 0) continue;
      const Vec3 p = o + d * t;
      if (p.y < 0 || p.y > kCeiling) continue;
      const Vec3 n = Vec3{p.x - cx, 0, p.z - cz}.Normalized();
      const float angle = std::atan2(p.z - cz, p.x - cx);
      // u is the arc length round the pillar, doubled, plus cz·7, so each depth samples a
      // different part of the pattern (cz = 3.5 adds 24.5, cz = 11 adds 77).
      take(t, n, {-n.z, 0, n.x}, up, 4, angle * kPillarR * 2.0f + cz * 7, -p.y);
    }
  }
  return hit.t < 1e8f;
}

SurfaceSample Planks(float u, float v) {
  // Dark ceiling boards with beams.
  const float beam = std::fmod(std::fabs(v), 60.0f);
  SurfaceSample s;
  const float grain = Fbm2(u * 0.02f, v * 0.4f, 3, 431u);
  // Within each 60-step period of v, the first 14 form a raised beam of height 1; the rest are
  // boards at about height 0.4.
  if (beam < 14) {
    s.height = 1.0f;
    s.albedo = Hex(0x2a1c14) * (0.9f + 0.2f * grain);
  } else {
    s.height = 0.4f + 0.1f * grain;
    s.albedo = Hex(0x1c140e) * (0.8f + 0.3f * grain);
  }
  return s;
}

// Only used as a light position. The painted lantern is placed in picture space from kPivotX and
// kPivotY, not by projecting this point.
Vec3 LanternWorld() {
  return {0.0f, 2.4f, 3.5f};
}
// Serves as the light's position and as the place where DrawBrazierStand puts the pedestal.
Vec3 BrazierWorld() {
  return {1.73f, 2.8f, 5.0f};
}

// Paints in perspective through kCamera.Project with no depth test, so drawing order decides the
// overlaps: banners, then dais, then throne.
void DrawThroneAndBanners(QPainter& p) {
  p.setPen(Qt::NoPen);
  // Banners on the back wall, either side of the throne.
  for (float bx : {-2.4f, 2.4f}) {
    // Each banner is 1 unit wide, hangs from y 5.6 down to 1.6, and sits 0.02 in front of the back
    // wall.
    const QPointF top = kCamera.Project({bx - 0.5f, 5.6f, kBack - 0.02f});
    const QPointF bottom = kCamera.Project({bx + 0.5f, 1.6f, kBack - 0.02f});
    const QRectF r(top, bottom);
    QLinearGradient g(r.left(), 0, r.right(), 0);
    g.setColorAt(0, QColor(70, 10, 10));
    g.setColorAt(0.3, QColor(120, 20, 16));
    g.setColorAt(0.7, QColor(96, 14, 12));
    g.setColorAt(1, QColor(50, 8, 8));
    QPainterPath b;
    b.moveTo(r.topLeft());
    b.lineTo(r.topRight());
    b.lineTo(r.right(), r.bottom());
    // Cuts a notch into the lower edge, half the banner's width deep.
    b.lineTo(r.center().x(), r.bottom() - r.width() * 0.5);
    b.lineTo(r.left(), r.bottom());
    b.closeSubpath();
    p.fillPath(b, g);
    p.setBrush(QColor(170, 130, 50));
    const QPointF c = r.center() - QPointF(0, r.height() * 0.15);
    QPainterPath diamond;
    diamond.moveTo(c + QPointF(0, -r.width() * 0.32));
    diamond.lineTo(c + QPointF(r.width() * 0.28, 0));
    diamond.lineTo(c + QPointF(0, r.width() * 0.32));
    diamond.lineTo(c + QPointF(-r.width() * 0.28, 0));
    diamond.closeSubpath();
    p.drawPath(diamond);
    p.setBrush(QColor(30, 20, 16));
    p.drawRect(QRectF(r.left() - 1.5, r.top() - 1.5, r.width() + 3, 2));
  }
  // Dais: three steps.
  for (int s = 0; s < 3; ++s) {
    // Step s has height 0.18, 0.36, 0.54, front at z 9.8, 10.3, 10.8 and half-width 2.2, 1.8, 1.4:
    // each step is higher, narrower and further back.
    const float h = 0.18f * (s + 1), z = kBack - 2.2f + s * 0.5f, w = 2.2f - s * 0.4f;
    const QPointF a = kCamera.Project({-w, h, z}), b = kCamera.Project({w, 0, z});
    p.setBrush(QColor(40 - s * 4, 28 - s * 3, 22 - s * 3));
    p.drawRect(QRectF(a, b));
    // The top face spans from the step's front edge back to the wall at the same height.
    const QPointF ta = kCamera.Project({-w, h, z}), tb = kCamera.Project({w, h, kBack});
    p.setBrush(QColor(62 - s * 5, 44 - s * 4, 32 - s * 4));
    p.drawRect(QRectF(ta.x(), tb.y(), tb.x() - ta.x(), ta.y() - tb.y()));
  }
  // The throne: a tall carved back and arms.
  const float z = kBack - 0.9f, seat = 0.54f + 0.45f;
  const QPointF backTop = kCamera.Project({-0.55f, 3.3f, z + 0.3f});
  const QPointF backBottom = kCamera.Project({0.55f, seat, z + 0.3f});
  QPainterPath back;
  const QRectF br(backTop, backBottom);
  back.moveTo(br.left(), br.bottom());
  // The sides rise to 0.4 of the width below the top and then meet at a centre point.
  back.lineTo(br.left(), br.top() + br.width() * 0.4);
  back.lineTo(br.center().x(), br.top());
  back.lineTo(br.right(), br.top() + br.width() * 0.4);
  back.lineTo(br.right(), br.bottom());
  back.closeSubpath();
  QLinearGradient g(br.left(), 0, br.right(), 0);
  g.setColorAt(0, QColor(40, 26, 20));
  g.setColorAt(0.6, QColor(70, 44, 30));
  g.setColorAt(1, QColor(110, 70, 40));
  p.fillPath(back, g);
  p.setPen(QPen(QColor(150, 110, 50), 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(back);
  p.setPen(Qt::NoPen);
  // The seat block runs from the seat height down to the top step.
  const QPointF seatA = kCamera.Project({-0.7f, seat, z}),
                seatB = kCamera.Project({0.7f, 0.54f, z});
  p.setBrush(QColor(60, 36, 26));
  p.drawRect(QRectF(seatA, seatB));
  p.setBrush(QColor(90, 20, 18));
  p.drawRect(QRectF(seatA.x() + 2, seatA.y() - 2, seatB.x() - seatA.x() - 4, 3));
  // Arms start at x -0.75 and 0.6 and are each 0.15 wide, so together they span -0.75..0.75.
  for (float ax : {-0.75f, 0.6f}) {
    const QPointF a = kCamera.Project({ax, seat + 0.45f, z}),
                  b = kCamera.Project({ax + 0.15f, 0.54f, z});
    p.setBrush(QColor(56, 36, 24));
    p.drawRect(QRectF(a, b));
  }
}

void DrawBrazierStand(QPainter& p) {
  const Vec3 w = BrazierWorld();
  const QPointF top = kCamera.Project({w.x, 2.35f, w.z});
  const QPointF foot = kCamera.Project({w.x, 0.0f, w.z});
  // Pixels per world unit at the stand's depth; every width below is a fraction of this, while the
  // bowl's heights are fixed pixel offsets.
  const float s = kCamera.Scale({w.x, 0, w.z}, 1.0f);
  p.setPen(Qt::NoPen);
  // A fluted stone pedestal.
  QLinearGradient stone(top.x() - s * 0.22, 0, top.x() + s * 0.22, 0);
  stone.setColorAt(0, QColor(112, 70, 44));
  stone.setColorAt(0.35, QColor(66, 46, 34));
  stone.setColorAt(1, QColor(18, 14, 14));
  p.setBrush(stone);
  p.drawRect(QRectF(top.x() - s * 0.16, top.y() + 10, s * 0.32, foot.y() - top.y() - 10));
  p.drawRect(QRectF(foot.x() - s * 0.28, foot.y() - s * 0.18, s * 0.56, s * 0.18));
  p.drawRect(QRectF(top.x() - s * 0.24, top.y() + 8, s * 0.48, s * 0.1));
  p.setBrush(QColor(0, 0, 0, 60));
  // Three dark flutes, at -0.08, 0 and +0.08 of s from the shaft's centre.
  for (int f = -1; f <= 1; ++f)
    p.drawRect(QRectF(top.x() + f * s * 0.08 - 0.6, top.y() + 16, 1.2, foot.y() - top.y() - 30));
  // The iron bowl, glowing on its rim.
  QPainterPath bowl;
  const float bw = s * 0.42f;
  bowl.moveTo(top.x() - bw, top.y() - 2);
  bowl.quadTo(top.x() - bw * 0.9, top.y() + 12, top.x(), top.y() + 12);
  bowl.quadTo(top.x() + bw * 0.9, top.y() + 12, top.x() + bw, top.y() - 2);
  bowl.closeSubpath();
  QLinearGradient iron(0, top.y() - 2, 0, top.y() + 12);
  iron.setColorAt(0, QColor(160, 80, 30));
  iron.setColorAt(0.25, QColor(50, 30, 22));
  iron.setColorAt(1, QColor(18, 14, 14));
  p.fillPath(bowl, iron);
  // Coals.
  p.setBrush(QColor(255, 140, 40));
  // Bright coals fill the bowl's rim as a flat ellipse.
  p.drawEllipse(QPointF(top.x(), top.y() - 1.5), bw * 0.85, 2.5);
}

void DrawFire(Canvas& c, float phase) {
  const QRect window(344, 100, 46, 96);
  ApplyFlicker(c, kFire.x, kFire.y - 10, 60, 1.6f, FlickerLevel(phase, 402u), window, 9);
  DrawFlame(c, kFire, phase);
  // A second, smaller tongue of fire.
  DrawFlame(c, {kFire.x - 7, kFire.y + 1, 12, 28, 403u, -0.2f}, phase);
  // A third, narrower tongue on the other side of the main flame, with its own seed.
  DrawFlame(c, {kFire.x + 8, kFire.y + 1, 11, 24, 404u, 0.2f}, phase);
}

void DrawLantern(Canvas& c, float phase) {
  const QRect window(233, 90, 49, 72);
  // angle = 0 at phase 0 and 0.5 and reaches ±11° at 0.25 and 0.75, so one full swing fills the
  // phase range and returns to rest.
  const float angle = kSwing * std::sin(2 * kPi * phase);
  const float sa = std::sin(angle), ca = std::cos(angle);
  // Maps a distance down the chain and an offset across it to picture coordinates, rotated about
  // the pivot. At rest, at(50, 0) = (257.5, 142).
  auto at = [&](float along, float side) {
    return QPointF(kPivotX + sa * along + ca * side, kPivotY + ca * along - sa * side);
  };
  // 50 down the chain is where the painted lantern's glow is centred: the lantern frame at 38 plus
  // the gradient centre at local y 12.
  const QPointF light = at(50, 0);
  // The lantern's own light moves with it; it fades out towards the sprite's edges.
  c.ForEach(window, [&](int x, int y, Rgb& out) {
    // QRect right() and bottom() are inclusive, so pixels on the border get edge 0 and receive no
    // added light.
    const float edge =
        static_cast<float>(std::min(std::min(x - window.left(), window.right() - x),
                                    std::min(y - window.top(), window.bottom() - y)));
    const float w = SmoothStep(0.0f, 10.0f, edge);
    const float d = std::hypot(x + 0.5f - static_cast<float>(light.x()),
                               y + 0.5f - static_cast<float>(light.y())) /
                    18.0f;
    out += Rgb{0.2f, 0.11f, 0.035f} * (w / (1.0f + d * d * 2.0f));
  });
  c.Paint([&](QPainter& p) {
    p.setPen(Qt::NoPen);
    // Chain links.
    for (int i = 0; i < 8; ++i) {
      const QPointF l = at(2.5f + i * 4.6f, 0);
      p.setPen(QPen(QColor(60, 44, 34), 1.0));
      p.setBrush(Qt::NoBrush);
      p.save();
      p.translate(l);
      // The negated angle converted to degrees turns the painter the same way at() does, so local
      // y stays along the chain.
      p.rotate(-angle * 180 / kPi);
      if (i % 2 == 0)
        p.drawEllipse(QPointF(0, 0), 1.1, 2.4);
      else
        p.drawLine(QPointF(0, -2.3), QPointF(0, 2.3));
      p.restore();
    }
    p.save();
    // The lantern's local frame has its origin 38 down the chain, with local y pointing along the
    // chain away from the pivot.
    p.translate(at(38, 0));
    p.rotate(-angle * 180 / kPi);
    p.setPen(Qt::NoPen);
    // Cap, glass panes lit from within, frame and base.
    QPainterPath cap;
    cap.moveTo(-7, 5);
    cap.lineTo(0, -1);
    cap.lineTo(7, 5);
    cap.closeSubpath();
    p.fillPath(cap, QColor(40, 30, 24));
    QRadialGradient glow(QPointF(0, 12), 8);
    glow.setColorAt(0, QColor(255, 230, 150));
    glow.setColorAt(0.5, QColor(250, 160, 60));
    glow.setColorAt(1, QColor(170, 70, 20));
    p.setBrush(glow);
    p.drawRect(QRectF(-5.5, 5, 11, 14));
    p.setBrush(QColor(34, 26, 20));
    p.drawRect(QRectF(-6.5, 4.5, 13, 1.6));
    p.drawRect(QRectF(-6.5, 18.5, 13, 2.2));
    p.drawRect(QRectF(-6.5, 5, 1.5, 14));
    p.drawRect(QRectF(5, 5, 1.5, 14));
    p.drawRect(QRectF(-0.6, 5, 1.2, 14));
    p.drawRect(QRectF(-2.5, 20.5, 5, 1.6));
    p.restore();
  });
}

Canvas RenderBase() {
  Canvas c(kDesignWidth, kDesignHeight);
  // Texels per world unit for the interior render.
  const float k = 30;
  FlagstoneStyle floor;
  floor.size = 30;
  floor.stone = Hex(0x5a524a);
  floor.joint = 0.05f;
  floor.seed = 411;
  MasonryStyle wall;
  wall.courseHeight = 16;
  wall.stoneLength = 34;
  wall.stone = Hex(0x6a6058);
  wall.mortar = Hex(0x1c1816);
  wall.seed = 412;
  MasonryStyle back = wall;
  back.stone = Hex(0x605850);
  back.seed = 413;
  MasonryStyle pillar = wall;
  pillar.courseHeight = 12;
  pillar.stoneLength = 200;
  pillar.stone = Hex(0x706860);
  pillar.seed = 414;
  // The order must match Trace's material numbers 0 to 4. Planks needs no style, so it is passed
  // directly.
  const std::vector<Material> materials = {
      [&](float u, float v) { return Flagstones(u, v, floor, 1.0f); },
      [&](float u, float v) { return Masonry(u, v, wall); },
      [&](float u, float v) { return Masonry(u, v, back); },
      Planks,
      [&](float u, float v) { return Masonry(u, v, pillar); },
  };
  // Besides the brazier and the lantern: two lights beside the painted wall torches (±5.6 against
  // ±5.8) and a dim one over the dais.
  const std::vector<WorldLight> lights = {
      {BrazierWorld(), {2.6f, 1.2f, 0.42f}, 2.3f},
      {LanternWorld(), {0.9f, 0.55f, 0.22f}, 1.5f},
      {{-5.6f, 2.6f, 9.0f}, {1.3f, 0.6f, 0.22f}, 1.6f},
      {{5.6f, 2.6f, 9.0f}, {1.3f, 0.6f, 0.22f}, 1.6f},
      {{0.0f, 2.2f, 10.6f}, {0.5f, 0.3f, 0.16f}, 2.0f},
  };
  InteriorStyle style;
  style.ambient = {0.04f, 0.04f, 0.055f};
  style.fogDistance = 16;
  style.fog = {0.006f, 0.005f, 0.006f};
  style.texelsPerUnit = k;
  style.bump = 0.07f;
  RenderInterior(c, kCamera, Trace, materials, lights, style);

  c.Paint(DrawThroneAndBanners);
  // Wall torches far down both sides.
  for (int side : {-1, 1}) {
    // 0.2 in front of the side walls at x = ±6.
    const Vec3 t{side * 5.8f, 2.6f, 9.0f};
    const QPointF s = kCamera.Project(t);
    AddGlow(c, static_cast<float>(s.x()), static_cast<float>(s.y()), 8, Rgb{0.28f, 0.12f, 0.04f});
    c.Paint([&](QPainter& p) {
      p.setPen(QPen(QColor(24, 16, 12), 1.6));
      // The handle's lower end is shifted towards the middle of the hall.
      p.drawLine(s + QPointF(0, 2), s + QPointF(side * -1.5, 9));
    });
    DrawFlame(c,
              {static_cast<float>(s.x()), static_cast<float>(s.y()) + 2, 4, 9,
               405u + static_cast<uint32_t>(side + 1)},
              0.3f);
  }
  // Drawn after the throne and wall torches, so the stand covers them where they overlap.
  c.Paint(DrawBrazierStand);
  AddGlow(c, kFire.x, kFire.y - 16, 34, Rgb{0.32f, 0.14f, 0.04f});
  // The chain above the lantern's pivot hangs still from the dark ceiling.
  c.Paint([](QPainter& p) {
    p.setPen(QPen(QColor(50, 38, 30), 1.0));
    // A still chain from 2 px above the pivot up to the top of the picture, with links 4.6 px
    // apart like the swinging links; the parity count from the pivot alternates rings and bars.
    for (float y = kPivotY - 2; y > 0; y -= 4.6f) {
      if (static_cast<int>((kPivotY - y) / 4.6f) % 2 == 0)
        p.drawEllipse(QPointF(kPivotX, y), 1.1, 2.4);
      else
        p.drawLine(QPointF(kPivotX, y - 2.3), QPointF(kPivotX, y + 2.3));
    }
  });
  // 50 px below the pivot is the lantern's light point at rest, matching at(50, 0) in DrawLantern.
  AddGlow(c, kPivotX, kPivotY + 50, 30, Rgb{0.08f, 0.045f, 0.015f});
  Vignette(c, 0.4f);
  return c;
}

// The lantern's counter shows 15 steps; one full swing takes the whole loop.
}  // namespace

SceneArt RenderHallScene() {
  const SceneSpec& scene = SceneByNumber(4);
  const Canvas base = RenderBase();
  const SpriteLayout& fire = scene.sprites[0];
  const SpriteLayout& lantern = scene.sprites[1];
  const std::vector<QImage> fireCells = RenderLoopCells(base, fire.dest, 6, DrawFire);
  // The cell count is taken from the lantern's loop length rather than fixed at six as for the
  // fire.
  const std::vector<QImage> lanternCells =
      RenderLoopCells(base, lantern.dest, static_cast<int>(lantern.loop.size()), DrawLantern);
  Canvas backdrop = base;
  DrawFire(backdrop, 0);
  // At phase 0 the angle is 0, so the backdrop shows the lantern hanging straight under the still
  // chain.
  DrawLantern(backdrop, 0);
  SceneArt art{"Varnok4.BMP", backdrop.ToImage(), {}};
  art.sheets.push_back(SheetFromLoop(fire, fireCells, fireCells.front()));
  // Row 1, column 0 is never shown; it holds the lantern at rest.
  art.sheets.push_back(SheetFromLoop(lantern, lanternCells, lanternCells.front()));
  return art;
}

}  // namespace varnok::art
