// The program icon: the red emblem on a round slab of dark stone; transparent outside the disc.
// Small sizes drop the ring so the raven stays readable.
#include <QImage>
#include <QPainter>
#include <QRadialGradient>

#include "art.h"
#include "emblem.h"

namespace varnok::art {

QImage RenderProgramIcon(int size) {
  QImage icon(size, size, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing, true);
  const double s = size;
  QRadialGradient disc(QPointF(s * 0.4, s * 0.35), s * 0.7);
  disc.setColorAt(0, QColor(70, 64, 62));
  disc.setColorAt(0.7, QColor(34, 30, 30));
  disc.setColorAt(1, QColor(14, 12, 12));
  p.setPen(size >= 32 ? QPen(QColor(110, 84, 50), s / 40.0) : Qt::NoPen);
  p.setBrush(disc);
  const double m = s * 0.03;
  p.drawEllipse(QRectF(m, m, s - 2 * m, s - 2 * m));
  const bool ring = size >= 48;
  const double inset = ring ? s * 0.12 : s * 0.08;
  DrawEmblem(p, QRectF(inset, inset, s - 2 * inset, s - 2 * inset), QColor(200, 26, 18), ring);
  p.end();
  return icon;
}

}  // namespace varnok::art
