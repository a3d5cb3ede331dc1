/*
 * Draws ravens with QPainter paths, both as distant flying silhouettes and as a posed perched
 * bird. DrawPerchedRaven builds its figure by stacking painter transforms: feet, scale, bob and
 * lean first, then nested saves for the tail and wing, then the head on top of the body frame.
 * KeyedRavenCell renders that figure at four times the size and averages it down. It then
 * thresholds coverage so each output pixel is either pure black background or an opaque bird
 * colour.
 */
#include "raven_figure.h"

#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace varnok::art {

void DrawFlyingRaven(QPainter& p, QPointF c, float span, float wingPhase, QColor colour) {
  const float beat = std::sin(wingPhase * 2.0f * std::numbers::pi_v<float>);
  // Negative y is up, so a positive beat raises the wingtips. For example, span 10 at phase 0.25
  // gives beat 1 and tipY -3.5, lifting both tips 3.5 pixels above the centre.
  const float tipY = -beat * span * 0.35f;
  const float half = span * 0.5f;
  QPainterPath path;
  // The outline runs from the left tip over the back to the centre and on to the right tip, then
  // back along the belly through (x, y + 0.2 span) to the left tip.
  path.moveTo(c.x() - half, c.y() + tipY);
  path.quadTo(c.x() - half * 0.45f, c.y() - span * 0.12f + tipY * 0.3f, c.x(),
              c.y() + span * 0.08f);
  path.quadTo(c.x() + half * 0.45f, c.y() - span * 0.12f + tipY * 0.3f, c.x() + half, c.y() + tipY);
  path.quadTo(c.x() + half * 0.4f, c.y() + tipY * 0.2f + span * 0.05f, c.x(), c.y() + span * 0.2f);
  path.quadTo(c.x() - half * 0.4f, c.y() + tipY * 0.2f + span * 0.05f, c.x() - half, c.y() + tipY);
  p.fillPath(path, colour);
}

void DrawPerchedRaven(QPainter& p, QPointF feet, float s, const RavenPose& pose, QColor body,
                      QColor rim) {
  p.save();
  p.translate(feet);
  p.scale(s, s);
  p.setPen(Qt::NoPen);
  const QColor dark = body.darker(130);

  // Legs and toes gripping the perch.
  p.setBrush(dark);
  // The legs are drawn before the bob translation: they start at -5 + bob and are 5 - bob high, so
  // they always end at y 0. The feet stay on the perch while the body sinks.
  p.drawRect(QRectF(-2.6, -5 + pose.bob, 1.4, 5 - pose.bob));
  p.drawRect(QRectF(1.2, -5 + pose.bob, 1.4, 5 - pose.bob));
  p.drawRect(QRectF(-4.5, -0.8, 4.5, 1.3));
  p.drawRect(QRectF(0.3, -0.8, 4.5, 1.3));

  p.translate(0, pose.bob);
  // Lean is given in radians, but QPainter::rotate takes degrees. Everything drawn after this
  // point leans with the body, the head included.
  p.rotate(pose.lean * 180.0 / std::numbers::pi);

  // Tail: a wedge behind and below the body.
  {
    p.save();
    p.translate(8, -7);
    // The tail rotates about its root at (8, -7) inside its own save and restore, so its angle
    // does not carry into the body or wing. The sign is flipped because positive rotate turns
    // clockwise on a y-down canvas.
    p.rotate(-pose.tail * 180.0 / std::numbers::pi);
    QPainterPath tail;
    tail.moveTo(-2, -3);
    tail.lineTo(12, 2);
    tail.lineTo(13, 4.5);
    tail.lineTo(11, 5.5);
    tail.lineTo(-2, 2.5);
    tail.closeSubpath();
    p.fillPath(tail, dark);
    p.restore();
  }
  // Body.
  QPainterPath bodyPath;
  bodyPath.addEllipse(QPointF(1, -9.5), 10.5, 6.2);
  // The tilt rotates by -14 degrees about the ellipse's own centre (1, -9.5). Applying the same
  // transform to the back highlight keeps the two aligned.
  QTransform tilt;
  tilt.translate(1, -9.5);
  tilt.rotate(-14);
  tilt.translate(-1, 9.5);
  bodyPath = tilt.map(bodyPath);
  p.fillPath(bodyPath, body);
  // Moonlit back.
  {
    QPainterPath back;
    back.addEllipse(QPointF(1.5, -13.3), 8.5, 2.4);
    // Intersecting with the body path keeps the moonlit rim from spilling outside the body
    // outline.
    back = tilt.map(back).intersected(bodyPath);
    p.fillPath(back, rim);
  }

  // Wing: folded along the body, or raised from the shoulder.
  {
    p.save();
    p.translate(-3, -12);
    const float lift = pose.wingLift;
    // The wing turns about its shoulder at (-3, -12): lift 0 gives -8 degrees and lift 1 gives -70
    // degrees, while its length grows from 14 to 18.
    p.rotate(-(8 + 62 * lift));
    QPainterPath wing;
    const float len = 14 + 4 * lift;
    wing.moveTo(0, -2.5);
    wing.quadTo(len * 0.5, -4 - 2 * lift, len, -1);
    if (lift > 0.15f) {
      // Primary feathers spread like fingers.
      for (int f = 0; f < 4; ++f) {
        const float x = len - f * 2.4f;
        wing.lineTo(x + 1.5f, 0.8f + f * 0.9f * lift);
        wing.lineTo(x - 1.0f, 0.2f + f * 0.8f * lift);
      }
    }
    wing.quadTo(len * 0.5, 4.5, 0, 3.2);
    wing.closeSubpath();
    // For lift between 0.15 and 0.2, the spread feathers are already drawn but still filled dark
    // and have no rim. From above 0.2 the wing takes the body colour and gets a lit leading edge.
    p.fillPath(wing, lift > 0.2f ? body : dark);
    if (lift > 0.2f) {
      QPainterPath edge;
      edge.moveTo(1, -2.8);
      edge.quadTo(len * 0.5, -4.5 - 2 * lift, len, -1.3);
      edge.quadTo(len * 0.5, -2.6 - 2 * lift, 1, -1.4);
      edge.closeSubpath();
      p.fillPath(edge, rim);
    }
    p.restore();
  }

  // Head and beak.
  p.translate(-9 + pose.headX, -16 + pose.headY);
  p.rotate(-pose.headTilt * 180.0 / std::numbers::pi);
  QPainterPath neck;
  neck.addEllipse(QPointF(2.5, 3.5), 4.5, 4.2);
  p.fillPath(neck, body);
  QPainterPath head;
  head.addEllipse(QPointF(0, 0), 4.6, 4.1);
  p.fillPath(head, body);
  QPainterPath crown;
  crown.addEllipse(QPointF(0.4, -2.4), 3.6, 1.5);
  p.fillPath(crown.intersected(head), rim);
  // The beak opening is scaled by 0.45 and then spread unevenly: beakOpen 1 lifts the upper tip by
  // 1.35 and drops the lower tip by 2.7.
  const float open = pose.beakOpen * 0.45f;
  QPainterPath upper;
  upper.moveTo(-2.5, -2.2);
  upper.quadTo(-7, -2.4, -10, -0.2 - open * 3);
  upper.lineTo(-3, 0.6);
  upper.closeSubpath();
  QPainterPath lower;
  lower.moveTo(-3, 0.4);
  lower.lineTo(-8.5, 0.6 + open * 6);
  lower.lineTo(-2.2, 2.2);
  lower.closeSubpath();
  p.fillPath(upper, dark.lighter(115));
  p.fillPath(lower, dark.lighter(105));
  p.setBrush(QColor(120, 118, 130));
  p.drawEllipse(QPointF(-1.6, -0.9), 0.75, 0.75);
  // This restore matches the save at the start, so the caller's painter state comes back
  // unchanged.
  p.restore();
}

QImage KeyedRavenCell(QSize size, QPointF feet, float scale, const RavenPose& pose) {
  constexpr int kSs = 4;
  QImage big(size * kSs, QImage::Format_ARGB32_Premultiplied);
  big.fill(Qt::transparent);
  {
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(kSs, kSs);
    DrawPerchedRaven(p, feet, scale, pose, QColor(22, 21, 28), QColor(50, 54, 70));
  }
  QImage cell(size, QImage::Format_RGB888);
  for (int y = 0; y < size.height(); ++y) {
    uchar* out = cell.scanLine(y);
    for (int x = 0; x < size.width(); ++x) {
      float a = 0, r = 0, g = 0, b = 0;
      for (int j = 0; j < kSs; ++j) {
        // Each output pixel sums the 4 by 4 block of premultiplied subpixels under it.
        const auto* line = reinterpret_cast<const QRgb*>(big.constScanLine(y * kSs + j));
        for (int i = 0; i < kSs; ++i) {
          const QRgb v = line[x * kSs + i];
          a += qAlpha(v);
          r += qRed(v);
          g += qGreen(v);
          b += qBlue(v);
        }
      }
      // Hard edge: a pixel belongs to the bird when at least half of it is covered.
      if (a < 0.5f * 255.0f * kSs * kSs) {
        out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = 0;
        continue;
      }
      // The summed channels are premultiplied, so multiplying by 255 / a restores the colour. For
      // example, 10 opaque subpixels with red 22 give a 2550 and r 220, so 220 * 0.1 = 22.
      const float k = 255.0f / a;  // un-premultiply
      auto ch = [&](float v) {
        // The lower clamp of 3 keeps every bird pixel off pure black, which stays reserved for the
        // background key.
        return static_cast<uchar>(std::clamp(static_cast<int>(std::lround(v * k)), 3, 255));
      };
      out[3 * x] = ch(r);
      out[3 * x + 1] = ch(g);
      out[3 * x + 2] = ch(b);
    }
  }
  return cell;
}

}  // namespace varnok::art
