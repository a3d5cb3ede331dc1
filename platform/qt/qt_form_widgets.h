// The widgets behind the Qt backend's peers (see qt_forms.h): each reports the user's input to
// its control and shows what the control holds.
#pragma once

#include <QDialog>
#include <QImage>
#include <QWidget>

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/qt/qt_image.h"
#include "platform/qt/qt_input.h"

namespace varnok {

QColor ToQColor(Colour c);
QFont ToQFont(const Font& font);

// A form's window.
class FormWidget : public QDialog {
 public:
  FormWidget(Form& form, QWidget* owner);
  // A form's key handlers see the keys of its controls first while KeyPreview is on.
  bool eventFilter(QObject* watched, QEvent* e) override;

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void reject() override;

 private:
  Form& form_;
};

// Shows an RgbImage (a picture box's rendering, or an Image control's picture) and reports mouse
// events in the control's inner coordinates.
class PictureWidget : public QWidget {
 public:
  PictureWidget(Control& control, QWidget* parent);
  void SetPicture(const RgbImage& picture);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void Report(QMouseEvent* e);
  Control& control_;
  QImage picture_;
};

// Reports a control's mouse events; true when the control has a handler for this one (else the
// event goes on to what is behind the control). `inner` is the position in the control's inner
// area. A press and release of the left button over the control is a Click.
bool ReportMouse(Control& control, QMouseEvent* e, QPointF inner, bool clickOnRelease);

}  // namespace varnok
