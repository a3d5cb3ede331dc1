// The wrong-password portrait: a gate warden in a nasal helm, bearded and stern, his hand raised
// to bar the way.
#include <QPainterPath>

#include "art.h"
#include "canvas.h"
#include "flame.h"
#include "landscape.h"

namespace varnok::art {

QImage RenderWrongPassPortrait() {
  // The portrait is 97 by 88 pixels with y growing downward; every coordinate below is in these
  // pixels, so the face centre at (46, 42) sits just left of the middle and the shoulders rise
  // from the bottom edge.
  Canvas c(97, 88);
  SkyGradient(c, c.rect(), {{0.0f, Hex(0x221a16)}, {1.0f, Hex(0x0c0a0a)}});
  AddGlow(c, 90, 24, 30, Rgb{0.22f, 0.09f, 0.03f});
  // Shapes are painted in order, each covering the ones before it: shoulders, face, beard over the
  // lower face, helm over the brow, eyes, and the hand last so it overlaps the right shoulder.
  c.Paint([](QPainter& p) {
    p.setPen(Qt::NoPen);
    // Mail-clad shoulders.
    QPainterPath body;
    body.moveTo(4, 88);
    body.cubicTo(8, 66, 24, 60, 46, 60);
    body.cubicTo(68, 60, 84, 66, 90, 88);
    body.closeSubpath();
    QLinearGradient bg(0, 0, 97, 0);
    bg.setColorAt(0, QColor(30, 30, 34));
    bg.setColorAt(0.7, QColor(80, 78, 80));
    bg.setColorAt(1, QColor(120, 104, 90));
    p.fillPath(body, bg);
    p.setPen(QPen(QColor(20, 20, 24, 120), 0.8));
    for (int y = 64; y < 88; y += 3) p.drawLine(QPointF(8, y), QPointF(88, y));
    // The pen is cleared again because drawRect and drawEllipse below outline with the current
    // pen, while fillPath ignores it.
    p.setPen(Qt::NoPen);
    // Face.
    QPainterPath face;
    face.addEllipse(QPointF(46, 42), 14, 17);
    QLinearGradient fg(30, 0, 62, 0);
    fg.setColorAt(0, QColor(70, 44, 34));
    fg.setColorAt(0.6, QColor(150, 100, 74));
    fg.setColorAt(1, QColor(196, 140, 100));
    p.fillPath(face, fg);
    // Beard.
    QPainterPath beard;
    beard.moveTo(32, 44);
    beard.cubicTo(32, 62, 40, 70, 46, 71);
    beard.cubicTo(52, 70, 60, 62, 60, 44);
    // The closing curve runs back from the right cheek to the left through control points at y 52,
    // so the beard's top edge sags to about y 50 and the lower face shows above it.
    beard.cubicTo(54, 52, 38, 52, 32, 44);
    beard.closeSubpath();
    p.fillPath(beard, QColor(58, 38, 26));
    // Helm with a nasal guard.
    QPainterPath helm;
    helm.moveTo(29, 40);
    helm.cubicTo(28, 18, 38, 10, 46, 10);
    helm.cubicTo(54, 10, 64, 18, 63, 40);
    // The lower edge steps up from the cheek guards at y 40 to a straight brow at y 34, leaving
    // the eyes below it uncovered.
    helm.lineTo(60, 34);
    helm.lineTo(32, 34);
    helm.closeSubpath();
    QLinearGradient mg(28, 0, 64, 0);
    mg.setColorAt(0, QColor(40, 40, 46));
    mg.setColorAt(0.55, QColor(120, 118, 120));
    mg.setColorAt(0.75, QColor(200, 180, 150));
    mg.setColorAt(1, QColor(90, 84, 80));
    p.fillPath(helm, mg);
    p.setBrush(QColor(110, 106, 108));
    // The nasal guard is 3 wide and centred on x 46, the face's centre. It runs from inside the
    // helm at y 32 down to y 46, over the nose.
    p.drawRect(QRectF(44.5, 32, 3, 14));
    // Stern eyes under the brow.
    p.setBrush(QColor(20, 12, 10));
    p.drawRect(QRectF(37, 38, 6, 1.8));
    p.drawRect(QRectF(50, 38, 6, 1.8));
    p.setBrush(QColor(220, 210, 190));
    // The glints are centred under the brow bars (bar 37..43 gives x 40, bar 50..56 gives x 53),
    // just below their lower edge at 39.8.
    p.drawEllipse(QPointF(40, 40.5), 1.1, 0.8);
    p.drawEllipse(QPointF(53, 40.5), 1.1, 0.8);
    // A raised gauntlet barring the way.
    QPainterPath hand;
    // The outline walks up the wrist and round four fingertips in turn, then down to the bottom
    // edge. closeSubpath joins (88, 88) back to the start at (72, 88).
    hand.moveTo(72, 88);
    hand.lineTo(74, 62);
    hand.lineTo(72, 46);
    hand.lineTo(75, 45);
    hand.lineTo(77, 56);
    hand.lineTo(78, 42);
    hand.lineTo(81, 42);
    hand.lineTo(81, 56);
    hand.lineTo(83, 43);
    hand.lineTo(86, 44);
    hand.lineTo(85, 58);
    hand.lineTo(88, 48);
    hand.lineTo(91, 50);
    hand.lineTo(88, 66);
    hand.lineTo(88, 88);
    hand.closeSubpath();
    QLinearGradient hg(72, 0, 92, 0);
    hg.setColorAt(0, QColor(70, 66, 66));
    hg.setColorAt(0.6, QColor(150, 140, 130));
    hg.setColorAt(1, QColor(90, 84, 80));
    p.fillPath(hand, hg);
  });
  return c.ToImage();
}

}  // namespace varnok::art
