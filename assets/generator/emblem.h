// The saver's emblem: a raven with spread wings inside a ring, used on the preview picture, the
// transition picture and the program icon.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

namespace varnok::art {

// The emblem's outline filling `box` (ring and raven as one path).
QPainterPath EmblemPath(const QRectF& box, bool withRing = true);

// Draws the emblem in `colour`, with a lighter bevel on its upper edges and a dark one below.
void DrawEmblem(QPainter& p, const QRectF& box, QColor colour, bool withRing = true);

}  // namespace varnok::art
