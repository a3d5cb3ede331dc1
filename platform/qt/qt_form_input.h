// Input to the program's forms on Qt: every key, mouse and focus event that reaches a widget of a
// form is reported to the forms layer as a fact (platform/forms/input.h) before the widget sees
// it, and the widget gets it only when the layer says so. Qt's own meanings (its focus chain, its
// dialog keys, its buttons' clicks) never act on a form.
#pragma once

#include <QObject>
#include <QPointF>
#include <cstdint>

class QWidget;

namespace varnok {

class Control;

// Marks `widget` as showing `control`, for the filter to find the control of any widget inside it.
void MarkWidget(QWidget* widget, Control& control);

class QtFormInput : public QObject {
 public:
  // Filters the application's events while it lives.
  QtFormInput();
  ~QtFormInput() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  bool Mouse(QWidget* w, QEvent* e);
  bool Key(QWidget* w, QEvent* e);

  // A mouse event Qt passes on to the parent of a widget that did not take it is the same event:
  // reported once.
  struct Seen {
    int type = 0;
    uint64_t time = 0;
    QPointF global;
  } lastMouse_;
  bool resending_ = false;  // a key with a character the layer changed, sent on to the widget
};

}  // namespace varnok
