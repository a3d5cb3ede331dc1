// The about-box background: a stone chamber lit by two torches, a red title banner across the
// top and a short notice painted low on the wall. The version and notice labels are drawn over
// the middle (x 96 .. 485, y 64 .. 221), which is kept dark and quiet.
#include <QFont>
#include <QPainterPath>

#include "art.h"
#include "canvas.h"
#include "flame.h"
#include "landscape.h"
#include "stone.h"

namespace varnok::art {

QImage RenderAboutBackground() {
  constexpr int kW = 488, kH = 319, kFloor = 268;
  Canvas c(kW, kH);
  MasonryStyle wall;
  wall.courseHeight = 16;
  wall.stoneLength = 34;
  wall.stone = Hex(0x48423e);
  wall.mortar = Hex(0x121010);
  wall.grime = 0.4f;
  wall.tint = 0.1f;
  wall.seed = 631;
  SurfaceField w(QRect(0, 0, kW, kFloor));
  w.Fill([&](float x, float y) { return Masonry(x, y, wall); });
  Lighting light;
  light.ambient = {0.1f, 0.095f, 0.1f};
  light.points.push_back({40, 150, 30, {1.0f, 0.48f, 0.18f}, 55});
  light.points.push_back({448, 150, 30, {1.0f, 0.48f, 0.18f}, 55});
  light.bump = 2;
  w.Shade(c, light);
  // Floor.
  FlagstoneStyle floor;
  floor.size = 1.0f;
  floor.stone = Hex(0x403a36);
  floor.seed = 632;
  c.ForEach(QRect(0, kFloor, kW, kH - kFloor), [&](int x, int y, Rgb& out) {
    const float depth = 40.0f / (y + 0.5f - kFloor + 5.0f);
    const float u = (x + 0.5f - kW / 2.0f) * depth / 40.0f;
    const SurfaceSample s = Flagstones(u * 1.4f, depth * 1.4f, floor, 1.3f);
    out = s.albedo * (0.22f + 0.2f * (0.6f + 0.4f * s.height));
  });
  c.ForEach(QRect(0, kFloor - 5, kW, 12), [&](int, int y, Rgb& out) {
    out *= 0.5f + 0.5f * SmoothStep(0.0f, 6.0f, std::fabs(y + 0.5f - kFloor));
  });
  // Torches in brackets at both sides, left of and right of the text.
  for (float x : {40.0f, 448.0f}) {
    c.Paint([x](QPainter& p) {
      p.setPen(Qt::NoPen);
      QLinearGradient wood(x - 3, 0, x + 3, 0);
      wood.setColorAt(0, QColor(90, 50, 24));
      wood.setColorAt(1, QColor(24, 14, 8));
      p.setBrush(wood);
      p.drawRect(QRectF(x - 2.5, 150, 5, 30));
      p.setBrush(QColor(26, 20, 16));
      p.drawRect(QRectF(x - 5, 166, 10, 3));
    });
    AddGlow(c, x, 138, 20, Rgb{0.3f, 0.13f, 0.04f});
    DrawFlame(c, {x, 151, 11, 24, static_cast<uint32_t>(x)}, 0.25f);
  }
  // Quiet the middle where the labels go.
  c.ForEach(QRect(96, 60, 390, 166), [&](int x, int y, Rgb& out) {
    const float ex = std::fmin(x - 96.0f, 485.0f - x), ey = std::fmin(y - 60.0f, 225.0f - y);
    out *= 1.0f - 0.35f * SmoothStep(0.0f, 20.0f, std::fmin(ex, ey));
  });
  // The title banner across the top, hung from a rod.
  c.Paint([](QPainter& p) {
    const QRectF r(34, 8, 420, 44);
    QPainterPath cloth;
    cloth.moveTo(r.topLeft());
    cloth.lineTo(r.topRight());
    cloth.lineTo(r.right(), r.bottom());
    cloth.lineTo(r.right() - 14, r.bottom() - 7);
    cloth.lineTo(r.right() - 28, r.bottom());
    cloth.lineTo(r.left() + 28, r.bottom());
    cloth.lineTo(r.left() + 14, r.bottom() - 7);
    cloth.lineTo(r.left(), r.bottom());
    cloth.closeSubpath();
    p.fillPath(cloth.translated(3, 4), QColor(0, 0, 0, 120));
    QLinearGradient g(0, r.top(), 0, r.bottom());
    g.setColorAt(0, QColor(122, 22, 18));
    g.setColorAt(0.5, QColor(96, 14, 12));
    g.setColorAt(1, QColor(62, 8, 8));
    p.fillPath(cloth, g);
    // Folds.
    for (float fx = r.left() + 40; fx < r.right() - 20; fx += 58) {
      QLinearGradient fold(fx - 12, 0, fx + 12, 0);
      fold.setColorAt(0, QColor(0, 0, 0, 0));
      fold.setColorAt(0.5, QColor(0, 0, 0, 50));
      fold.setColorAt(1, QColor(0, 0, 0, 0));
      p.fillRect(QRectF(fx - 12, r.top(), 24, r.height()).intersected(cloth.boundingRect()), fold);
    }
    p.setPen(QPen(QColor(196, 150, 64), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(cloth.translated(0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 22, 16));
    p.drawRect(QRectF(r.left() - 8, r.top() - 3, r.width() + 16, 4));
    p.drawEllipse(QPointF(r.left() - 8, r.top() - 1), 3, 3);
    p.drawEllipse(QPointF(r.right() + 8, r.top() - 1), 3, 3);
    QFont f("DejaVu Serif");
    f.setPixelSize(17);
    f.setBold(true);
    p.setFont(f);
    const QRectF text(r.left(), r.top() + 2, r.width(), 30);
    p.setPen(QColor(20, 4, 4, 200));
    p.drawText(text.translated(1, 1), Qt::AlignCenter, "The Unofficial Varnok II Screen Saver");
    p.setPen(QColor(226, 184, 96));
    p.drawText(text, Qt::AlignCenter, "The Unofficial Varnok II Screen Saver");
  });
  // The notice, painted low on the wall below the labels and left of the portrait corner.
  c.Paint([](QPainter& p) {
    QFont f("DejaVu Sans");
    f.setPixelSize(10);
    p.setFont(f);
    const QRectF r(12, 282, 370, 16);
    p.setPen(QColor(0, 0, 0, 200));
    p.drawText(r.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter,
               "A free fan-made screen saver. Not an official product of any game maker.");
    p.setPen(QColor(200, 190, 170));
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
               "A free fan-made screen saver. Not an official product of any game maker.");
  });
  Vignette(c, 0.3f);
  return c.ToImage();
}

}  // namespace varnok::art
