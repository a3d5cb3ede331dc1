/*
 * Keeps a drawing in an RGB32 image sized to the widget's inner area, so that drawn pixels outlive
 * repaints. Line, Box and Cls write into the buffer and then ask for a repaint. paintEvent copies
 * the buffer inside the border, veils it when the widget is disabled and draws the frame. Nearly
 * every entry point first calls FitDrawing, which lets even a const method resize the mutable
 * buffer to the current size. Mouse presses and moves are shifted into inner coordinates before
 * the optional callbacks get them.
 */
#include "setup_dialog/picture_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <cstdlib>

namespace varnok {

// The colours are set before FitDrawing because it fills the new buffer with back_. The
// opaque-paint flag stops Qt from clearing the widget first, since paintEvent paints over it.
PictureBox::PictureBox(QWidget* parent, const char* name) : QWidget(parent) {
  setObjectName(QString::fromLatin1(name));
  back_ = palette().color(QPalette::Button);
  fore_ = palette().color(QPalette::WindowText);
  setAttribute(Qt::WA_OpaquePaintEvent);
  FitDrawing();
}

void PictureBox::SetBackColor(const QColor& c) {
  back_ = c;
  Cls();
}

void PictureBox::SetBorder(bool single) {
  border_ = single;
  FitDrawing();
  update();
}

const QImage& PictureBox::Drawing() const {
  FitDrawing();
  return drawing_;
}

void PictureBox::Cls() {
  FitDrawing();
  drawing_.fill(back_);
  update();
}

// Pixels outside the buffer are dropped, so Line and Box may reach past the edges. There is no
// update here: each caller repaints once per shape.
void PictureBox::SetPixel(int x, int y) {
  FitDrawing();
  if (x >= 0 && y >= 0 && x < drawing_.width() && y < drawing_.height()) {
    drawing_.setPixel(x, y, fore_.rgb());
  }
}

// Example: Line(0,0,3,0) sets (0,0), (1,0) and (2,0). Equal end points set nothing.
void PictureBox::Line(int x1, int y1, int x2, int y2) {
  // Bresenham, stopping one pixel short of the end point.
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int x = x1, y = y1;
  while (x != x2 || y != y2) {
    SetPixel(x, y);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  update();
}

void PictureBox::Box(int x1, int y1, int x2, int y2, bool filled) {
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (filled || y == top || y == bottom || x == left || x == right) SetPixel(x, y);
    }
  }
  update();
}

// A widget narrower than two border pixels gives a negative size, which is taken as 0. Shrinking
// keeps the top-left part and drops the rest.
void PictureBox::FitDrawing() const {
  const QSize inner(std::max(0, ScaleWidth()), std::max(0, ScaleHeight()));
  if (drawing_.size() == inner) return;
  // A box that grows shows its back colour in the new part and keeps what was drawn.
  QImage grown(inner, QImage::Format_RGB32);
  grown.fill(back_);
  if (!drawing_.isNull()) {
    QPainter p(&grown);
    p.drawImage(0, 0, drawing_);
  }
  drawing_ = grown;
}

void PictureBox::resizeEvent(QResizeEvent*) {
  FitDrawing();
}

void PictureBox::paintEvent(QPaintEvent*) {
  FitDrawing();
  QPainter p(this);
  const int b = BorderWidth();
  // Enlarged without smoothing on a scaled desktop.
  p.drawImage(QRect(b, b, drawing_.width(), drawing_.height()), drawing_);
  if (!isEnabled()) {
    // Greyed: the drawing shows through a veil of the back colour.
    QColor veil = back_;
    veil.setAlpha(150);
    p.fillRect(QRect(b, b, drawing_.width(), drawing_.height()), veil);
  }
  if (border_) {
    p.setPen(palette().color(QPalette::Shadow));
    p.setBrush(Qt::NoBrush);
    // The half-pixel offsets put the one-pixel pen exactly on the outermost ring of pixels.
    p.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
  }
}

void PictureBox::mousePressEvent(QMouseEvent* e) {
  // With a border, a press at widget pixel (1,1) reports (0,0).
  const QPointF at = e->position() - QPointF(ClientOrigin());
  if (onMouseDown) onMouseDown(e, static_cast<float>(at.x()), static_cast<float>(at.y()));
}

void PictureBox::mouseMoveEvent(QMouseEvent* e) {
  const QPointF at = e->position() - QPointF(ClientOrigin());
  if (onMouseMove) onMouseMove(e, static_cast<float>(at.x()), static_cast<float>(at.y()));
}

}  // namespace varnok
