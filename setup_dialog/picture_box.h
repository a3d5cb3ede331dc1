// A picture box: a plain rectangle whose drawing lives in a buffer of its own, so that what is
// drawn on it survives repaints. Coordinates are pixels of its inner area (inside the border);
// on a scaled desktop these are device-independent pixels and the buffer is enlarged without
// smoothing, so one-pixel lines stay sharp.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>

class QMouseEvent;

namespace varnok {

class PictureBox : public QWidget {
 public:
  PictureBox(QWidget* parent, const char* name);

  // Changing the back colour clears the drawing to it.
  void SetBackColor(const QColor& c);
  QColor BackColor() const { return back_; }
  void SetForeColor(const QColor& c) { fore_ = c; }
  QColor ForeColor() const { return fore_; }

  // A one-pixel line around the box; the inner area shrinks by a pixel on each side.
  void SetBorder(bool single);
  int BorderWidth() const { return border_ ? 1 : 0; }
  // Where a child at inner position (x, y) sits in widget coordinates.
  QPoint ClientOrigin() const { return {BorderWidth(), BorderWidth()}; }
  int ScaleWidth() const { return width() - 2 * BorderWidth(); }
  int ScaleHeight() const { return height() - 2 * BorderWidth(); }

  // In the fore colour. A line sets its start and every pixel towards its end, not the end
  // itself; a box covers both corners, and a filled one its inside too.
  void Line(int x1, int y1, int x2, int y2);
  void Box(int x1, int y1, int x2, int y2, bool filled);
  void Cls();

  // The kept drawing, one pixel per inner pixel.
  const QImage& Drawing() const;

  // Mouse events in inner coordinates; the event also carries the buttons.
  std::function<void(QMouseEvent*, float x, float y)> onMouseDown;
  std::function<void(QMouseEvent*, float x, float y)> onMouseMove;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  void SetPixel(int x, int y);
  // The buffer follows the box's size at once, also while the box is not shown.
  void FitDrawing() const;

  QColor back_;
  QColor fore_;
  bool border_ = false;
  mutable QImage drawing_;
};

}  // namespace varnok
