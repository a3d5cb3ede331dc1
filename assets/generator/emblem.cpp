#include "emblem.h"

#include <QTransform>
#include <cmath>

namespace varnok::art {

namespace {

// The raven in a unit square centred on the origin (-1 .. 1), head turned to the left.
QPainterPath RavenShape() {
  QPainterPath r;
  // Wings: raised, each ending in four feather fingers.
  auto wing = [](float side) {
    QPainterPath w;
    w.moveTo(side * 0.08f, -0.05f);
    w.cubicTo(side * 0.3f, -0.25f, side * 0.45f, -0.5f, side * 0.62f, -0.72f);
    const float fx[] = {0.62f, 0.72f, 0.78f, 0.8f};
    const float fy[] = {-0.72f, -0.55f, -0.38f, -0.2f};
    for (int i = 0; i < 4; ++i) {
      w.lineTo(side * (fx[i] + 0.06f), fy[i] + 0.02f);
      w.lineTo(side * (fx[i] - 0.03f), fy[i] + 0.12f);
    }
    w.cubicTo(side * 0.55f, 0.0f, side * 0.35f, 0.12f, side * 0.1f, 0.15f);
    w.closeSubpath();
    return w;
  };
  r.addPath(wing(-1));
  r.addPath(wing(1));
  // Body and tail.
  QPainterPath body;
  body.moveTo(0, -0.32f);
  body.cubicTo(0.16f, -0.28f, 0.2f, 0.05f, 0.12f, 0.35f);
  body.lineTo(0.26f, 0.72f);
  body.lineTo(0.08f, 0.62f);
  body.lineTo(0, 0.78f);
  body.lineTo(-0.08f, 0.62f);
  body.lineTo(-0.26f, 0.72f);
  body.lineTo(-0.12f, 0.35f);
  body.cubicTo(-0.2f, 0.05f, -0.16f, -0.28f, 0, -0.32f);
  body.closeSubpath();
  r.addPath(body);
  // Head with a heavy beak pointing left.
  QPainterPath head;
  head.addEllipse(QPointF(0.0, -0.4), 0.13, 0.12);
  head.moveTo(-0.08f, -0.46f);
  head.lineTo(-0.36f, -0.38f);
  head.lineTo(-0.08f, -0.33f);
  head.closeSubpath();
  r.addPath(head);
  r.setFillRule(Qt::WindingFill);
  return r;
}

}  // namespace

QPainterPath EmblemPath(const QRectF& box, bool withRing) {
  // Boolean operations flatten curves with a fixed tolerance, so they run on a large copy.
  constexpr double kWork = 1000.0;
  QTransform up;
  up.scale(kWork, kWork);
  QPainterPath path = up.map(RavenShape());
  if (withRing) {
    QPainterPath ring;
    ring.addEllipse(QPointF(0, 0), kWork, kWork);
    QPainterPath inner;
    inner.addEllipse(QPointF(0, 0), 0.88 * kWork, 0.88 * kWork);
    ring = ring.subtracted(inner);
    QTransform shrink;
    shrink.scale(0.8, 0.8);
    path = shrink.map(path).united(ring);
  }
  QTransform t;
  t.translate(box.center().x(), box.center().y());
  t.scale(box.width() / 2.0 / kWork, box.height() / 2.0 / kWork);
  return t.map(path);
}

void DrawEmblem(QPainter& p, const QRectF& box, QColor colour, bool withRing) {
  const QPainterPath path = EmblemPath(box, withRing);
  const float lift = static_cast<float>(box.height()) * 0.012f;
  p.save();
  p.setPen(Qt::NoPen);
  p.fillPath(path.translated(0, lift * 1.5f), colour.darker(260));
  p.fillPath(path.translated(0, -lift), colour.lighter(150));
  QLinearGradient g(box.topLeft(), box.bottomRight());
  g.setColorAt(0, colour.lighter(115));
  g.setColorAt(1, colour.darker(140));
  p.fillPath(path, g);
  p.restore();
}

}  // namespace varnok::art
