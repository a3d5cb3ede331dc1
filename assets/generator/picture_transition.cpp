// The transition picture shown between scenes: the emblem carved into a dark stone slab, lit
// red from within, over the saver's title.
#include <QFont>

#include "art.h"
#include "canvas.h"
#include "emblem.h"
#include "flame.h"
#include "landscape.h"
#include "stone.h"

namespace varnok::art {

QImage RenderTransitionPicture() {
  Canvas c(320, 240);
  MasonryStyle slab;
  slab.courseHeight = 30;
  slab.stoneLength = 64;
  slab.stone = Hex(0x4a4644);
  slab.mortar = Hex(0x141212);
  slab.seed = 601;
  SurfaceField field(c.rect());
  field.Fill([&](float x, float y) { return Masonry(x, y, slab); });
  Lighting light;
  light.ambient = {0.12f, 0.11f, 0.12f};
  light.points.push_back({160, 100, 60, {1.2f, 0.35f, 0.25f}, 90});
  light.bump = 3;
  field.Shade(c, light);
  const QRectF box(100, 28, 120, 120);
  // Carved hollow: a dark shadow offset down and right, then the glowing inlay.
  c.Paint([&](QPainter& p) {
    p.fillPath(EmblemPath(box.translated(2, 2.5)), QColor(0, 0, 0, 200));
    DrawEmblem(p, box, QColor(200, 24, 16));
  });
  AddGlow(c, 160, 88, 40, Rgb{0.16f, 0.02f, 0.0f});
  c.Paint([](QPainter& p) {
    QFont f("DejaVu Serif");
    f.setPixelSize(22);
    f.setBold(true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(f);
    const QRectF r(0, 162, 320, 30);
    p.setPen(QColor(0, 0, 0, 220));
    p.drawText(r.translated(1.5, 1.5), Qt::AlignCenter, "VARNOK II");
    p.setPen(QColor(214, 172, 92));
    p.drawText(r, Qt::AlignCenter, "VARNOK II");
    QFont small("DejaVu Serif");
    small.setPixelSize(11);
    small.setItalic(true);
    p.setFont(small);
    p.setPen(QColor(170, 150, 130));
    p.drawText(QRectF(0, 196, 320, 18), Qt::AlignCenter, "the journey goes on");
  });
  Vignette(c, 0.6f);
  return c.ToImage();
}

}  // namespace varnok::art
