#include "platform/qt/qt_form_widgets.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/key_codes.h"

namespace varnok {

QColor ToQColor(Colour c) {
  return QColor(Red(c), Green(c), Blue(c));
}

QFont ToQFont(const Font& font) {
  QFont f(QString::fromStdString(font.name));
  f.setStyleHint(QFont::SansSerif);
  f.setPointSizeF(font.size);
  f.setBold(font.bold);
  if (font.stretch != 100) f.setStretch(font.stretch);
  return f;
}

bool ReportMouse(Control& control, QMouseEvent* e, QPointF inner, bool clickOnRelease) {
  const float x = static_cast<float>(inner.x()), y = static_cast<float>(inner.y());
  const int16_t shift = ShiftOf(e->modifiers());
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (!control.OnMouseDown && !(clickOnRelease && control.OnClick)) return false;
      // Every button held, the pressed one with them: a left press while another button is
      // held is not a plain left press.
      control.RaiseMouseDown(ButtonsOf(e->buttons()), shift, x, y);
      return true;
    case QEvent::MouseMove:
      if (!control.OnMouseMove) return false;
      control.RaiseMouseMove(ButtonsOf(e->buttons()), shift, x, y);
      return true;
    case QEvent::MouseButtonRelease: {
      if (!control.OnMouseUp && !(clickOnRelease && control.OnClick)) return false;
      control.RaiseMouseUp(ButtonsOf(e->button()), shift, x, y);
      const bool inside = x >= 0 && y >= 0 && x < control.Width() && y < control.Height();
      if (clickOnRelease && e->button() == Qt::LeftButton && inside) control.RaiseClick();
      return true;
    }
    default:
      return false;
  }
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
  if (!form_.Unloaded()) form_.RaiseCloseRequest();
  if (form_.Unloaded() || !form_.Visible()) {
    e->accept();
  } else {
    e->ignore();
  }
}

namespace {
// Keys for the form itself: when nothing inside it has the focus (its controls' keys reach it
// through eventFilter while KeyPreview is on).
bool FormHasKeys(const QWidget* form) {
  const QWidget* focus = form->focusWidget();
  return focus == nullptr || focus == form;
}
}  // namespace

void FormWidget::keyPressEvent(QKeyEvent* e) {
  if (FormHasKeys(this)) {
    int16_t code = VirtualKeyFromQt(e->key(), e->modifiers() & Qt::KeypadModifier);
    form_.RaiseKeyDown(code, ShiftOf(e->modifiers()));
    if (code == 0) return;
    const QString text = e->text();
    if (text.size() == 1 && text.at(0).unicode() < 128) {
      int16_t ascii = static_cast<int16_t>(text.at(0).unicode());
      form_.RaiseKeyPress(ascii);
      if (ascii == 0) return;
    }
  }
  QDialog::keyPressEvent(e);
}

void FormWidget::keyReleaseEvent(QKeyEvent* e) {
  // A held key repeats as presses only, as on the system the rules were made for: its release
  // comes once, when it is let go.
  if (FormHasKeys(this) && !e->isAutoRepeat()) {
    int16_t code = VirtualKeyFromQt(e->key(), e->modifiers() & Qt::KeypadModifier);
    form_.RaiseKeyUp(code, ShiftOf(e->modifiers()));
  }
  QDialog::keyReleaseEvent(e);
}

bool FormWidget::eventFilter(QObject* watched, QEvent* e) {
  if (!form_.KeyPreview() || watched == this) return false;
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    int16_t code = VirtualKeyFromQt(k->key(), k->modifiers() & Qt::KeypadModifier);
    form_.RaiseKeyDown(code, ShiftOf(k->modifiers()));
    return code == 0;
  }
  if (e->type() == QEvent::KeyRelease) {
    auto* k = static_cast<QKeyEvent*>(e);
    int16_t code = VirtualKeyFromQt(k->key(), k->modifiers() & Qt::KeypadModifier);
    form_.RaiseKeyUp(code, ShiftOf(k->modifiers()));
    return code == 0;
  }
  return false;
}

void FormWidget::mousePressEvent(QMouseEvent* e) {
  ReportMouse(form_, e, e->position(), false);
}

void FormWidget::mouseMoveEvent(QMouseEvent* e) {
  ReportMouse(form_, e, e->position(), false);
}

void FormWidget::mouseReleaseEvent(QMouseEvent* e) {
  ReportMouse(form_, e, e->position(), false);
}

void FormWidget::focusInEvent(QFocusEvent* e) {
  QDialog::focusInEvent(e);
  form_.RaiseGotFocus();
}

void FormWidget::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  if (width() != form_.Width() || height() != form_.Height()) {
    form_.UserResizes(width(), height());
  }
}

// Esc presses the cancel button; a form without one ignores it.
void FormWidget::reject() {
  if (CommandButton* cancel = form_.ButtonForEsc()) cancel->RaiseClick();
}

PictureWidget::PictureWidget(Control& control, QWidget* parent)
    : QWidget(parent), control_(control) {
  if (control.Kind() == ControlKind::PictureBox) setAttribute(Qt::WA_OpaquePaintEvent);
  // As for labels: moves the control does not take go on to what is behind it.
  setMouseTracking(true);
}

void PictureWidget::SetPicture(const RgbImage& picture) {
  picture_ = ToQImage(picture);
  update();
}

void PictureWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Enlarged without smoothing on a scaled desktop.
  p.drawImage(QRect(0, 0, picture_.width(), picture_.height()), picture_);
}

namespace {
QPointF Inner(const Control& c, QMouseEvent* e) {
  const int b =
      c.Kind() == ControlKind::PictureBox ? static_cast<const PictureBox&>(c).BorderWidth() : 0;
  return e->position() - QPointF(b, b);
}
}  // namespace

void PictureWidget::mousePressEvent(QMouseEvent* e) {
  Report(e);
}

void PictureWidget::mouseMoveEvent(QMouseEvent* e) {
  Report(e);
}

void PictureWidget::mouseReleaseEvent(QMouseEvent* e) {
  Report(e);
}

// A picture box takes its own mouse events, handled or not (a press on the slider's thumb is not
// a press on the track under it); an image without handlers lets them through to the form.
void PictureWidget::Report(QMouseEvent* e) {
  const bool handled = ReportMouse(control_, e, Inner(control_, e), true);
  if (!handled && control_.Kind() != ControlKind::PictureBox) e->ignore();
}

}  // namespace varnok
