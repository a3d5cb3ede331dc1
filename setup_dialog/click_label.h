// A caption on the dialog's picture that can be clicked: a press and release of the left button
// over it is a Click, as for the label beside a check box.
#pragma once

#include <QLabel>
#include <QMouseEvent>
#include <functional>

namespace varnok {

class ClickLabel : public QLabel {
 public:
  using QLabel::QLabel;
  std::function<void()> onClick;

 protected:
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick) {
      onClick();
    }
  }
};

}  // namespace varnok
