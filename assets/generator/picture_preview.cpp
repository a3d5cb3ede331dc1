// The preview picture: the red emblem on black, with a faint glow behind it.
#include "art.h"
#include "canvas.h"
#include "emblem.h"
#include "flame.h"

namespace varnok::art {

QImage RenderPreviewPicture() {
  Canvas c(125, 94);
  AddGlow(c, 62.5f, 47.0f, 22, Rgb{0.12f, 0.0f, 0.0f});
  c.Paint([](QPainter& p) { DrawEmblem(p, QRectF(22.5, 7, 80, 80), QColor(190, 20, 16)); });
  return c.ToImage();
}

}  // namespace varnok::art
