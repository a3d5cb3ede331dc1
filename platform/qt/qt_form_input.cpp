#include "platform/qt/qt_form_input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVariant>
#include <QWidget>

#include "platform/forms/form.h"
#include "platform/forms/input.h"
#include "platform/qt/key_codes.h"
#include "platform/qt/qt_input.h"

namespace varnok {

namespace {

constexpr char kControlProperty[] = "varnokControl";

// The control shown by `w` or by the nearest widget around it that shows one.
Control* ControlOf(QWidget* w) {
  for (; w != nullptr; w = w->parentWidget()) {
    const QVariant v = w->property(kControlProperty);
    if (v.isValid()) return static_cast<Control*>(v.value<void*>());
    if (w->isWindow()) break;
  }
  return nullptr;
}

Form* FormOf(QWidget* w) {
  Control* c = ControlOf(w);
  return c != nullptr ? &c->OwnerForm() : nullptr;
}

int16_t KeyCode(const QKeyEvent* k) {
  return VirtualKeyFromQt(k->key(), (k->modifiers() & Qt::KeypadModifier) != 0);
}

}  // namespace

void MarkWidget(QWidget* widget, Control& control) {
  widget->setProperty(kControlProperty, QVariant::fromValue<void*>(&control));
}

QtFormInput::QtFormInput() {
  if (QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->installEventFilter(this);
}

QtFormInput::~QtFormInput() {
  if (QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->removeEventFilter(this);
}

bool QtFormInput::eventFilter(QObject* watched, QEvent* e) {
  if (!watched->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(watched);
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
      return Mouse(w, e);
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return Key(w, e);
    case QEvent::FocusIn:
      if (Control* c = ControlOf(w)) ReportFocus(*c);
      return false;
    case QEvent::ShortcutOverride:
      // No shortcut of Qt's takes a key from a form.
      return FormOf(w) != nullptr;
    default:
      return false;
  }
}

bool QtFormInput::Mouse(QWidget* w, QEvent* e) {
  Form* form = FormOf(w);
  if (form == nullptr) return false;
  auto* m = static_cast<QMouseEvent*>(e);
  const Seen seen{
      static_cast<int>(e->type() == QEvent::MouseButtonDblClick ? QEvent::MouseButtonPress
                                                                : e->type()),
      m->timestamp(), m->globalPosition()};
  if (seen.type == lastMouse_.type && seen.time == lastMouse_.time &&
      seen.global == lastMouse_.global) {
    return true;  // passed on to a parent: reported already
  }
  lastMouse_ = seen;
  QWidget* formWidget = w->window();
  const QPointF at = w->mapTo(formWidget, m->position());
  PointerReport r;
  r.action = seen.type == QEvent::MouseButtonPress     ? PointerAction::Press
             : seen.type == QEvent::MouseButtonRelease ? PointerAction::Release
                                                       : PointerAction::Move;
  r.x = static_cast<float>(at.x());
  r.y = static_cast<float>(at.y());
  r.button = r.action == PointerAction::Move ? 0 : ButtonsOf(m->button());
  r.held = ButtonsOf(m->buttons());
  r.shift = ShiftOf(m->modifiers());
  r.time = static_cast<uint32_t>(m->timestamp());
  return ReportPointer(*form, r) == NativeInput::Drop;
}

bool QtFormInput::Key(QWidget* w, QEvent* e) {
  if (resending_) return false;
  Form* form = FormOf(w);
  if (form == nullptr) return false;
  // A key Qt passes on to the parents of the widget that did not take it: reported once, for the
  // widget with the keyboard (or the window, when nothing in it has the keyboard).
  QWidget* focus = w->window()->focusWidget();
  if (w != (focus != nullptr ? focus : w->window())) return true;
  auto* k = static_cast<QKeyEvent*>(e);
  int16_t code = KeyCode(k);
  const int16_t shift = ShiftOf(k->modifiers());
  if (e->type() == QEvent::KeyRelease) {
    // A held key repeats as presses only: its release comes once, when it is let go.
    if (k->isAutoRepeat()) return true;
    return ReportKeyUp(*form, code, shift) == NativeInput::Drop;
  }
  if (ReportKeyDown(*form, code, shift) == NativeInput::Drop) return true;
  const QString text = k->text();
  if (text.size() != 1 || text.at(0).unicode() >= 128) return false;
  int16_t ascii = static_cast<int16_t>(text.at(0).unicode());
  const int16_t typed = ascii;
  if (ReportCharacter(*form, ascii) == NativeInput::Drop) return true;
  if (ascii == typed) return false;
  // A handler changed the character: the widget gets the new one in place of the old.
  QKeyEvent changed(QEvent::KeyPress, k->key(), k->modifiers(), QString(QChar(ascii)),
                    k->isAutoRepeat());
  resending_ = true;
  QCoreApplication::sendEvent(w, &changed);
  resending_ = false;
  return true;
}

}  // namespace varnok
