// The splash portrait: a hooded wanderer, face in shadow, eyes catching the light, lit from the
// left by a torch.
#include <QPainterPath>

#include "art.h"
#include "canvas.h"
#include "flame.h"
#include "landscape.h"

namespace varnok::art {

QImage RenderSplashPortrait() {
  Canvas c(81, 88);
  // The background runs from dark brown at the top to near black at the bottom.
  SkyGradient(c, c.rect(), {{0.0f, Hex(0x1c1614)}, {1.0f, Hex(0x0a0808)}});
  // The glow near the left edge stands in for the torch, matching the gradients below, which are
  // lightest on the left.
  AddGlow(c, 8, 30, 26, Rgb{0.25f, 0.1f, 0.03f});
  c.Paint([](QPainter& p) {
    p.setPen(Qt::NoPen);
    // Cloak over the shoulders.
    QPainterPath cloak;
    // The cloak rises from the bottom-left corner to the neck at (40, 56) and falls back to the
    // bottom right; closing the subpath runs it along the bottom edge.
    cloak.moveTo(2, 88);
    cloak.cubicTo(6, 64, 20, 58, 40, 56);
    cloak.cubicTo(60, 58, 75, 64, 79, 88);
    cloak.closeSubpath();
    QLinearGradient cg(0, 0, 81, 0);
    cg.setColorAt(0, QColor(92, 58, 36));
    cg.setColorAt(0.4, QColor(50, 34, 26));
    cg.setColorAt(1, QColor(16, 12, 12));
    p.fillPath(cloak, cg);
    // Hood.
    QPainterPath hood;
    // Painted after the cloak, so the hood covers the neck.
    hood.moveTo(16, 66);
    hood.cubicTo(12, 36, 22, 10, 42, 8);
    hood.cubicTo(60, 10, 68, 34, 64, 66);
    hood.cubicTo(52, 72, 28, 72, 16, 66);
    hood.closeSubpath();
    QLinearGradient hg(10, 0, 70, 0);
    hg.setColorAt(0, QColor(118, 74, 44));
    hg.setColorAt(0.35, QColor(64, 42, 30));
    hg.setColorAt(1, QColor(20, 14, 14));
    p.fillPath(hood, hg);
    // The opening: dark, the lower face faintly lit.
    QPainterPath opening;
    opening.moveTo(28, 62);
    opening.cubicTo(24, 40, 30, 22, 41, 21);
    opening.cubicTo(52, 22, 57, 40, 54, 62);
    opening.cubicTo(46, 66, 36, 66, 28, 62);
    opening.closeSubpath();
    // The opening is filled twice: first flat near black, then with a warm gradient that fades out
    // within 12 pixels of the chin.
    p.fillPath(opening, QColor(8, 6, 6));
    QRadialGradient chin(QPointF(36, 58), 12);
    chin.setColorAt(0, QColor(120, 76, 50, 200));
    chin.setColorAt(1, QColor(60, 36, 24, 0));
    p.fillPath(opening, chin);
    // Eyes.
    p.setBrush(QColor(255, 190, 90));
    p.drawEllipse(QPointF(35.5, 40), 1.6, 1.0);
    p.drawEllipse(QPointF(46.5, 40), 1.6, 1.0);
    // Clasp.
    p.setBrush(QColor(180, 140, 60));
    p.drawEllipse(QPointF(41, 72), 3, 3);
  });
  // These glows sit on the eye centres and are added after painting, so they lie on top of the
  // eyes.
  AddGlow(c, 35.5f, 40, 3, Rgb{0.25f, 0.1f, 0.0f});
  AddGlow(c, 46.5f, 40, 3, Rgb{0.25f, 0.1f, 0.0f});
  return c.ToImage();
}

}  // namespace varnok::art
