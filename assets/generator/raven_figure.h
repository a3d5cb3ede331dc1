// Ravens: a small flying silhouette for skies, and a perched raven with a posable head, beak,
// wings and tail for the animated sprite.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>

namespace varnok::art {

// A distant raven in flight; `wingPhase` 0 .. 1 runs one wing beat.
void DrawFlyingRaven(QPainter& p, QPointF centre, float span, float wingPhase,
                     QColor colour = QColor(14, 10, 16));

struct RavenPose {
  float headX = 0, headY = 0;  // head offset from its rest place, pixels
  float headTilt = 0;          // radians, positive lifts the beak
  float beakOpen = 0;          // 0 closed .. 1 wide
  float wingLift = 0;          // 0 folded .. 1 raised high
  float bob = 0;               // body offset downwards, pixels
  float tail = 0;              // tail angle, radians, positive lifts it
  float lean = 0;              // forward lean of the body, radians
};

// Draws a raven facing left standing with its feet at `feet`; body length about 26 * scale.
// `rim` is the colour of the moonlit edge.
void DrawPerchedRaven(QPainter& p, QPointF feet, float scale, const RavenPose& pose, QColor body,
                      QColor rim);

// Renders a perched raven into a cell of `size` with hard edges for colour keying: pure black
// where the cell is transparent, and no pixel of the bird pure black.
QImage KeyedRavenCell(QSize size, QPointF feet, float scale, const RavenPose& pose);

}  // namespace varnok::art
