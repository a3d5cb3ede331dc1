// Scene 3: a vaulted crypt passage. A torch burns in its bracket on the near right wall and a
// candle on an iron stand to the left; further torches light the passage as it runs into the dark.
// The two flames are the scene's sprites, on one counter.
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

// Also the radius of the barrel vault, so the vault meets the tops of both walls at x = ±2, y =
// kSpring.
constexpr float kHalfWidth = 2.0f;  // the passage is 4 units wide
// Top edge of the side walls and the height of the vault's axis; Trace counts a vault hit only at
// or above this height and a wall hit only below it.
constexpr float kSpring = 2.4f;     // height where the vault springs
// Floor, walls and vault accept hits only with z < kEnd, and the far wall's plane lies at z =
// kEnd, so the far wall closes the passage off.
constexpr float kEnd = 24.0f;       // far wall
// Distance in world units along z from one rib band to the next (used by WithRibs).
constexpr float kRibSpacing = 3.2f;

const Camera kCamera{{-0.3f, 1.5f, 0.0f}, 300.0f, 256.0f, 200.0f};

// Flames in picture coordinates (inside the sprite rectangles (477, 99, 35, 75) and
// (169, 171, 16, 40)).
const FlameShape kTorch{494.0f, 150.0f, 16.0f, 31.0f, 301u, -0.1f};
const FlameShape kCandle{177.0f, 196.0f, 5.0f, 14.0f, 302u, 0.0f};

// Finds the nearest surface along the ray and writes it into hit, with material 0 for the floor, 1
// for both walls and the far wall, and 2 for the vault. It returns true only if hit.t has dropped
// below 1e8, so the caller must start hit.t at or above that value for a miss to report false.
bool Trace(const Vec3& o, const Vec3& d, Hit& hit) {
  // uv both fills in the texture coordinates and decides whether the point lies within the
  // surface's bounds; a candidate replaces hit only if it passes that test and is nearer than the
  // best so far.
  auto consider = [&](float t, const Vec3& n, const Vec3& tu, const Vec3& tv, int material,
                      auto uv) {
    // Rejects points at or behind the ray origin and any point no nearer than the current best
    // hit.
    if (t <= 0 || t >= hit.t) return;
    const Vec3 p = o + d * t;
    float u, v;
    if (!uv(p, u, v)) return;
    hit = {t, p, n, tu, tv, u, v, material};
  };
  const Vec3 up{0, 1, 0}, along{0, 0, 1};
  // Floor: u = x and v = z. It is bounded by the passage width and the far wall, but has no near
  // limit in z.
  consider(RayPlane(o, d, {0, 0, 0}, up), up, Vec3{1, 0, 0}, along, 0,
           [](const Vec3& p, float& u, float& v) {
             u = p.x;
             v = p.z;
             return std::fabs(p.x) <= kHalfWidth && p.z < kEnd;
           });
  for (int side : {-1, 1}) {
    // The normal points into the passage: the left wall (side -1) gets (1, 0, 0) and the right
    // wall gets (-1, 0, 0).
    const Vec3 n{-static_cast<float>(side), 0, 0};
    consider(RayPlane(o, d, {side * kHalfWidth, 0, 0}, n), n, along, up, 1,
             [](const Vec3& p, float& u, float& v) {
               u = p.z;
               // v is the negated height, so v falls as the wall rises.
               v = -p.y;
               return p.y >= 0 && p.y <= kSpring && p.z < kEnd;
             });
  }
  // The barrel vault: a half cylinder along z.
  {
    // Moves the origin into the vault's cross-section so that the vault axis (x = 0, y = kSpring)
    // becomes the origin. z is left out because the cylinder runs along z.
    const float ox = o.x, oy = o.y - kSpring;
    // Coefficients of a t² + b t + c = 0 for (ox + t·dx)² + (oy + t·dy)² = kHalfWidth².
    const float a = d.x * d.x + d.y * d.y;
    const float b = 2 * (ox * d.x + oy * d.y);
    const float c = ox * ox + oy * oy - kHalfWidth * kHalfWidth;
    const float disc = b * b - 4 * a * c;
    // When a is near zero the ray runs almost along z and can never reach the cylinder wall, so
    // the division below is skipped.
    if (a > 1e-8f && disc >= 0) {
      // Takes the larger root because the origin is inside the cylinder. For the camera, ox = -0.3
      // and oy = -0.9, so c = 0.09 + 0.81 - 4 < 0; the roots then have opposite signs, and only
      // the larger one is in front of the camera.
      const float t = (-b + std::sqrt(disc)) / (2 * a);
      const Vec3 p = o + d * t;
      // Only the upper half of the cylinder counts; below kSpring the side walls take over.
      if (p.y >= kSpring && p.z < kEnd) {
        // The normal points inward, towards the vault's axis.
        const Vec3 n = Vec3{-p.x, -(p.y - kSpring), 0}.Normalized();
        // The angle runs from 0 at the right springing line (x = +2), through π/2 at the crown, to
        // π at the left springing line.
        const float angle = std::atan2(p.y - kSpring, p.x);
        const Vec3 tv{-std::sin(angle), std::cos(angle), 0};
        // This lambda ignores its point argument and uses the p and angle already computed here.
        consider(t, n, along, tv, 2, [&](const Vec3&, float& u, float& v) {
          u = p.z;
          // Arc length along the vault (angle times radius), so vault texels match the wall scale.
          // At the crown v ≈ π/2 · 2 ≈ 3.14.
          v = angle * kHalfWidth;
          return true;
        });
      }
    }
  }
  consider(RayPlane(o, d, {0, 0, kEnd}, {0, 0, -1}), {0, 0, -1}, Vec3{1, 0, 0}, up, 1,
           [](const Vec3& p, float& u, float& v) {
             // With u = x + 40, the far wall's u runs over about 38..42, a stretch of the masonry
             // pattern that the side walls never use (their u = z stays below 24).
             u = p.x + 40;
             v = -p.y;
             // There is no upper limit here: above kSpring this plane fills the end of the vault,
             // which itself only counts hits with z < kEnd.
             return std::fabs(p.x) <= kHalfWidth && p.y >= 0;
           });
  return hit.t < 1e8f;
}

// Ribs: bands of large blocks across the walls and vault every few units.
SurfaceSample WithRibs(float u, float v, const SurfaceSample& plain, float k) {
  // Turns u back into world z. This relies on u reaching this function scaled by k, the same value
  // the render uses as texelsPerUnit.
  const float z = u / k;
  const float m = std::fmod(z, kRibSpacing);
  // Each band is 0.45 units deep at the start of every 3.2-unit period. For example, z = 6.5 gives
  // m = 0.1, so it is a rib, while z = 5 gives m = 1.8, so it is plain. The z > 0.5 test drops the
  // band at z = 0.
  if (m < 0.45f && z > 0.5f) {
    MasonryStyle rib;
    rib.courseHeight = 24;
    rib.stoneLength = 18;
    rib.stone = Hex(0x6e665c);
    rib.mortar = Hex(0x1a1614);
    rib.seed = 311;
    // u and v are swapped relative to the plain walls, so the rib's blocks are laid with the
    // pattern turned a quarter turn.
    SurfaceSample s = Masonry(v, u, rib);
    // Distance in texels to the nearer edge of the band. With k = 40, m = 0.1 gives 4 texels, so
    // SmoothStep returns 1 and the rib stands the full 0.6 proud; m = 0.02 gives 0.8 texels and
    // only a partial rise.
    const float edge = std::fmin(m, 0.45f - m) * k;
    s.height += 0.6f * SmoothStep(0.0f, 3.0f, edge);
    return s;
  }
  return plain;
}

Canvas RenderBase() {
  Canvas c(kDesignWidth, kDesignHeight);
  // Texels per world unit. It is passed both to the interior style and to WithRibs, so the rib
  // bands fall at the same world z on every surface.
  const float k = 40;
  MasonryStyle wall;
  wall.courseHeight = 13;
  wall.stoneLength = 26;
  wall.stone = Hex(0x625a52);
  wall.mortar = Hex(0x1e1a18);
  wall.mossAmount = 0.5f;
  wall.moss = Hex(0x3a4228);
  wall.seed = 312;
  MasonryStyle vault = wall;
  vault.courseHeight = 11;
  vault.stoneLength = 22;
  vault.mossAmount = 0.2f;
  vault.seed = 313;
  FlagstoneStyle floor;
  floor.size = 38;
  floor.stone = Hex(0x4e4842);
  floor.seed = 314;
  // The index order must match the material numbers returned by Trace: 0 floor, 1 walls, 2 vault.
  const std::vector<Material> materials = {
      [&](float u, float v) { return Flagstones(u, v, floor, 1.3f); },
      [&](float u, float v) { return WithRibs(u, v, Masonry(u, v, wall), k); },
      [&](float u, float v) { return WithRibs(u, v, Masonry(u, v, vault), k); },
  };
  const std::vector<WorldLight> lights = {
      {{1.72f, 2.2f, 2.6f}, {2.2f, 1.05f, 0.38f}, 1.7f},    // the near torch
      {{-1.1f, 1.72f, 4.2f}, {0.7f, 0.42f, 0.16f}, 0.9f},   // the candle
      {{-1.75f, 2.0f, 10.5f}, {1.6f, 0.72f, 0.26f}, 1.7f},  // torches down the passage
      {{1.75f, 2.0f, 16.8f}, {1.2f, 0.55f, 0.2f}, 1.6f},
  };
  InteriorStyle style;
  style.ambient = {0.035f, 0.04f, 0.055f};
  style.fogDistance = 9;
  style.fog = {0.004f, 0.004f, 0.006f};
  style.texelsPerUnit = k;
  style.bump = 0.06f;
  RenderInterior(c, kCamera, Trace, materials, lights, style);

  // Far torches: small flames with their glow.
  for (const Vec3& t : {Vec3{-1.8f, 2.0f, 10.5f}, Vec3{1.8f, 2.0f, 16.8f}}) {
    const QPointF s = kCamera.Project(t);
    const float size = kCamera.Scale(t, 0.3f);
    // The glow is centred 0.4 of the flame size above the projected point.
    AddGlow(c, static_cast<float>(s.x()), static_cast<float>(s.y()) - size * 0.4f, size * 1.2f,
            Rgb{0.3f, 0.13f, 0.04f});
    c.Paint([&](QPainter& p) {
      p.setPen(QPen(QColor(20, 14, 10), std::fmax(1.0, size * 0.18)));
      // The handle's lower end is shifted towards the middle of the passage: to the right for the
      // left-wall torch, to the left for the right-wall one.
      p.drawLine(QPointF(s.x(), s.y()),
                 QPointF(s.x() + (t.x < 0 ? 1 : -1) * size * 0.15, s.y() + size * 0.7));
    });
    // These flames are drawn at one fixed phase into the base and are not part of any sprite.
    DrawFlame(c, {static_cast<float>(s.x()), static_cast<float>(s.y()), size * 0.35f, size, 303u},
              0.4f);
  }

  // The candle stand: an iron shaft on three feet with a drip dish and a thick candle.
  c.Paint([](QPainter& p) {
    const QColor iron(16, 13, 12), lit(70, 44, 26);
    p.setPen(Qt::NoPen);
    QLinearGradient shaft(174, 0, 180, 0);
    shaft.setColorAt(0, lit);
    shaft.setColorAt(0.4, iron);
    shaft.setColorAt(1, QColor(8, 7, 7));
    p.setBrush(shaft);
    // The shaft runs from the dish at y 207 down to the feet at about y 295.
    p.drawRect(QRectF(175.6, 207, 2.8, 88));
    p.drawEllipse(QPointF(177, 240), 3, 2);
    p.setBrush(iron);
    QPainterPath feet;
    feet.moveTo(176, 290);
    feet.lineTo(164, 303);
    feet.lineTo(167, 304);
    feet.lineTo(177, 295);
    feet.lineTo(188, 304);
    feet.lineTo(190, 302);
    feet.lineTo(178, 290);
    feet.closeSubpath();
    p.drawPath(feet);
    // Dish.
    QLinearGradient dish(169, 0, 185, 0);
    dish.setColorAt(0, QColor(140, 90, 44));
    dish.setColorAt(1, QColor(30, 22, 16));
    p.setBrush(dish);
    p.drawEllipse(QPointF(177, 207), 7.5, 2.2);
    // Candle with wax runs.
    QLinearGradient wax(173, 0, 181, 0);
    wax.setColorAt(0, QColor(206, 170, 120));
    wax.setColorAt(0.5, QColor(150, 116, 78));
    wax.setColorAt(1, QColor(64, 46, 30));
    p.setBrush(wax);
    p.drawRect(QRectF(174, 196.5, 6, 10));
    p.drawEllipse(QPointF(177, 196.6), 3, 1);
    p.drawRect(QRectF(178.6, 199, 1.2, 6));
    // Wick.
    p.setBrush(QColor(20, 14, 10));
    p.drawRect(QRectF(176.6, 193.5, 0.8, 3));
  });
  // Shadow of the stand on the floor, thrown away from the candle light.
  c.Paint([](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawEllipse(QPointF(180, 303), 16, 3);
  });

  // The near torch: an iron bracket on the wall holding a wooden torch head.
  c.Paint([](QPainter& p) {
    const QColor iron(26, 20, 16);
    p.setPen(Qt::NoPen);
    // The stick is 9 px wide under the head (489.5–498.5) and narrows to 5 px at y 188, slanting
    // to the right as it descends.
    QPainterPath stick;
    stick.moveTo(489.5, 150);
    stick.lineTo(498.5, 150);
    stick.lineTo(502, 188);
    stick.lineTo(497, 188);
    stick.closeSubpath();
    QLinearGradient wood(489, 0, 502, 0);
    wood.setColorAt(0, QColor(96, 52, 24));
    wood.setColorAt(0.5, QColor(52, 28, 14));
    wood.setColorAt(1, QColor(20, 12, 8));
    p.fillPath(stick, wood);
    // Pitch-soaked head and two iron rings.
    p.setBrush(QColor(30, 16, 10));
    p.drawRoundedRect(QRectF(488.5, 145, 11, 8), 2, 2);
    p.setBrush(iron);
    p.drawRect(QRectF(490, 160, 10, 2.5));
    p.drawRect(QRectF(491, 176, 10.5, 2.5));
    // Bracket arm into the wall.
    QPainterPath arm;
    arm.moveTo(500, 161);
    arm.lineTo(512, 166);
    arm.lineTo(512, 169);
    arm.lineTo(500, 163.5);
    arm.closeSubpath();
    p.fillPath(arm, iron);
  });
  AddGlow(c, kTorch.x, kTorch.y - 14, 26, Rgb{0.3f, 0.14f, 0.04f});
  AddGlow(c, kCandle.x, kCandle.y - 5, 10, Rgb{0.22f, 0.12f, 0.04f});
  // Applied last, so it darkens the props and glows as well.
  Vignette(c, 0.35f);
  return c;
}

// Adds flicker light only inside the sprite rectangle, then draws the flame over it. It is used
// both for the animation cells and, at phase 0, for the backdrop.
void DrawTorch(Canvas& c, float phase) {
  const QRect window(477, 99, 35, 75);
  ApplyFlicker(c, kTorch.x, kTorch.y - 12, 45, 1.8f, FlickerLevel(phase, 305u), window, 8);
  DrawFlame(c, kTorch, phase);
}

void DrawCandle(Canvas& c, float phase) {
  const QRect window(169, 171, 16, 40);
  ApplyFlicker(c, kCandle.x, kCandle.y - 4, 20, 1.5f, FlickerLevel(phase, 306u), window, 4);
  DrawFlame(c, kCandle, phase);
}

}  // namespace

// Renders the base once and builds six cells per flame from it. The still backdrop is a copy of
// the base with both flames drawn at phase 0.
SceneArt RenderCryptScene() {
  const SceneSpec& scene = SceneByNumber(3);
  const Canvas base = RenderBase();
  // The sprite order in the scene table must be torch first, then candle, to match DrawTorch and
  // DrawCandle below.
  const SpriteLayout& torch = scene.sprites[0];
  const SpriteLayout& candle = scene.sprites[1];
  const std::vector<QImage> torchCells = RenderLoopCells(base, torch.dest, 6, DrawTorch);
  const std::vector<QImage> candleCells = RenderLoopCells(base, candle.dest, 6, DrawCandle);
  Canvas backdrop = base;
  DrawTorch(backdrop, 0);
  DrawCandle(backdrop, 0);
  SceneArt art{"Varnok3.BMP", backdrop.ToImage(), {}};
  art.sheets.push_back(SheetFromLoop(torch, torchCells, torchCells.front()));
  art.sheets.push_back(SheetFromLoop(candle, candleCells, candleCells.front()));
  return art;
}

}  // namespace varnok::art
