// The widgets behind the Qt backend's peers (see qt_forms.h): each shows what its control holds.
// Their input goes to the layer through qt_form_input.h.
#pragma once

#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QWidget>

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/qt/qt_image.h"
#include "platform/qt/qt_input.h"

namespace varnok {

QColor ToQColor(Colour c);
// The font asked for; a fixed-pitch one falls back to the system's fixed-pitch font where the
// family asked for is not there.
QFont ToQFont(const Font& font);
// The program icon (FormIcon) at every size it comes in.
QIcon ProgramQIcon();

// A form's window.
class FormWidget : public QDialog {
 public:
  FormWidget(Form& form, QWidget* owner);

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  // The dialog's own keys (Enter, Esc) mean nothing here: the layer has them first.
  void keyPressEvent(QKeyEvent* e) override;
  void reject() override {}

 private:
  Form& form_;
};

// Shows an RgbImage: a picture box's rendering, or an Image control's picture.
class PictureWidget : public QWidget {
 public:
  PictureWidget(Control& control, QWidget* parent);
  void SetPicture(const RgbImage& picture);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QImage picture_;
};

}  // namespace varnok
