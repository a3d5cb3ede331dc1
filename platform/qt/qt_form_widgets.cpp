/*
 * Converts the layer's colours, fonts and icon to Qt types and implements two widgets. FormWidget
 * paints a form's back colour and picture, and turns Qt's activation, close and resize events into
 * the form's own calls. PictureWidget paints a converted copy of an RgbImage.
 */
#include "platform/qt/qt_form_widgets.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>

namespace varnok {

QColor ToQColor(Colour c) {
  return QColor(Red(c), Green(c), Blue(c));
}

QFont ToQFont(const Font& font) {
  QFont f(QString::fromStdString(font.name));
  if (font.fixedPitch) {
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
  } else {
    f.setStyleHint(QFont::SansSerif);
  }
  f.setPointSizeF(font.size);
  f.setBold(font.bold);
  // A stretch of 100 leaves Qt's default in place.
  if (font.stretch != 100) f.setStretch(font.stretch);
  return f;
}

QIcon ProgramQIcon() {
  QIcon icon;
  for (const RgbImage& size : FormIcon())
    icon.addPixmap(QPixmap::fromImage(ToQImageWithAlpha(size)));
  return icon;
}

FormWidget::FormWidget(Form& form, QWidget* owner) : QDialog(owner), form_(form) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

bool FormWidget::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) form_.RaiseActivate();
  return QDialog::event(e);
}

void FormWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ToQColor(form_.BackColor()));
  // Enlarged without smoothing on a scaled desktop.
  const RgbImage& picture = form_.Picture();
  if (!picture.IsNull()) p.drawImage(QPoint(0, 0), ToQImage(picture));
}

void FormWidget::closeEvent(QCloseEvent* e) {
  // The close request goes to the form first. The window closes only when the form is then
  // unloaded or hidden; otherwise it stays.
  if (!form_.Unloaded()) form_.RaiseCloseRequest();
  if (form_.Unloaded() || !form_.Visible()) {
    e->accept();
  } else {
    e->ignore();
  }
}

void FormWidget::keyPressEvent(QKeyEvent* e) {
  e->ignore();
}

void FormWidget::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  // Reported only when the size differs from the form's, so a resize the form itself made is not
  // sent back to it.
  if (width() != form_.Width() || height() != form_.Height()) {
    form_.UserResizes(width(), height());
  }
}

PictureWidget::PictureWidget(Control& control, QWidget* parent) : QWidget(parent) {
  // Only a picture box's widget is marked as painting every pixel itself.
  if (control.Kind() == ControlKind::PictureBox) setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureWidget::SetPicture(const RgbImage& picture) {
  // The image is converted once here, so each paint draws the stored copy.
  picture_ = ToQImage(picture);
  update();
}

void PictureWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Enlarged without smoothing on a scaled desktop.
  p.drawImage(QRect(0, 0, picture_.width(), picture_.height()), picture_);
}

}  // namespace varnok
