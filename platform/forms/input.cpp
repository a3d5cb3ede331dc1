#include "platform/forms/input.h"

#include <cmath>

#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

namespace varnok {

namespace {

// How far apart the two presses of a double click may be, in pixels each way.
constexpr float kDoubleClickSlop = 2;

bool IsPointerHandled(const Control& c) {
  return c.OnMouseDown || c.OnMouseMove || c.OnMouseUp || c.OnClick || c.OnDblClick;
}

// Labels and images have no window of their own: they sit behind the windowed controls.
bool IsLightweight(const Control& c) {
  return c.Kind() == ControlKind::Label || c.Kind() == ControlKind::Image;
}

// Controls the user holds down (shown pressed in) and that click when let go.
bool IsPushable(const Control& c) {
  return c.Kind() == ControlKind::CommandButton || c.Kind() == ControlKind::CheckBox;
}

// The native control keeps its own handling of the pointer: caret and selection in a text box,
// arrows, track and thumb on a scroll bar.
NativeInput NativeFor(const Control* c) {
  if (c != nullptr && (c->Kind() == ControlKind::TextBox || c->Kind() == ControlKind::HScrollBar)) {
    return NativeInput::Deliver;
  }
  return NativeInput::Drop;
}

// A double click raises DblClick where the control has the notion; buttons and check boxes take
// the second press as another click, as the system's own do.
bool HasDblClick(const Control& c) {
  return !IsPushable(c) && c.Kind() != ControlKind::HScrollBar;
}

Control* HitIn(Container& box, float x, float y) {
  const std::vector<Control*>& children = box.Children();
  // Front to back: windowed controls first, then labels and images, each in reverse order.
  for (int pass = 0; pass < 2; ++pass) {
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      Control& c = **it;
      if (IsLightweight(c) != (pass == 1) || !c.Visible()) continue;
      if (IsLightweight(c) && !IsPointerHandled(c)) continue;
      if (x < c.Left() || y < c.Top() || x >= c.Left() + c.Width() || y >= c.Top() + c.Height()) {
        continue;
      }
      if (c.Kind() != ControlKind::PictureBox) return &c;
      auto& inner = static_cast<Container&>(c);
      const float b = static_cast<float>(inner.BorderWidth());
      Control* deeper = HitIn(inner, x - c.Left() - b, y - c.Top() - b);
      return deeper != nullptr ? deeper : &c;
    }
  }
  return nullptr;
}

Control* Focused(Form& form) {
  Control* c = form.ActiveControl();
  return c != nullptr && c->Reachable() ? c : nullptr;
}

void Toggle(CheckBox& box) {
  box.SetValue(box.Value() == 0 ? 1 : 0);
}

// A held-down button or check box let go over itself.
void Push(Control& c) {
  if (c.Kind() == ControlKind::CheckBox) {
    Toggle(static_cast<CheckBox&>(c));
  } else {
    c.RaiseClick();
  }
}

void TabTo(Form& form, Control* from, bool backwards) {
  Control* next = form.NextInTabOrder(from, backwards);
  if (next == nullptr) return;
  next->SetFocus();
  // A field tabbed into has its whole text marked, to be typed over.
  if (next->Kind() == ControlKind::TextBox) static_cast<TextBox*>(next)->SelectAll();
}

bool ScrollKey(HScrollBar& bar, int16_t keyCode) {
  switch (keyCode) {
    case kVkLeft:
    case kVkUp:
      bar.UserScrolls(ScrollAction::SmallLess);
      return true;
    case kVkRight:
    case kVkDown:
      bar.UserScrolls(ScrollAction::SmallMore);
      return true;
    case kVkPrior:
      bar.UserScrolls(ScrollAction::LargeLess);
      return true;
    case kVkNext:
      bar.UserScrolls(ScrollAction::LargeMore);
      return true;
    case kVkHome:
      bar.UserScrolls(ScrollAction::ToMin);
      return true;
    case kVkEnd:
      bar.UserScrolls(ScrollAction::ToMax);
      return true;
    default:
      return false;
  }
}

// The keyboard's own meaning of a key pressed on the form; false when it has none there and the
// native control (or the form's window) gets it.
bool KeyboardAction(Form& form, int16_t keyCode, int16_t shift) {
  Control* focused = Focused(form);
  const ControlKind kind = focused != nullptr ? focused->Kind() : ControlKind::Form;
  if ((shift & (kCtrlMask | kAltMask)) != 0) return false;
  switch (keyCode) {
    case kVkTab:
      TabTo(form, focused, (shift & kShiftMask) != 0);
      return true;
    case kVkReturn:
      // A text box of several lines takes it as a new line.
      if (kind == ControlKind::TextBox && static_cast<TextBox*>(focused)->MultiLine()) return false;
      if (CommandButton* b = form.ButtonForEnter(focused)) b->RaiseClick();
      return true;
    case kVkEscape:
      if (CommandButton* b = form.ButtonForEsc()) b->RaiseClick();
      return true;
    case kVkSpace:
      if (focused == nullptr || !IsPushable(*focused)) return false;
      // Pressed in while Space is held; it acts when Space is let go.
      form.Input().spaceDown = focused;
      focused->SetPressed(true);
      return true;
    default:
      break;
  }
  if (kind == ControlKind::HScrollBar)
    return ScrollKey(static_cast<HScrollBar&>(*focused), keyCode);
  return false;
}

Control& KeyTarget(Form& form) {
  Control* focused = Focused(form);
  return focused != nullptr ? *focused : form;
}

// The event position in `c`'s inner area.
void Relative(const Control& c, float x, float y, float& cx, float& cy) {
  const FormPoint o = InnerOrigin(c);
  cx = x - o.x;
  cy = y - o.y;
}

}  // namespace

FormPoint InnerOrigin(const Control& control) {
  FormPoint p;
  for (const Control* c = &control; c->Parent() != nullptr; c = c->Parent()) {
    p.x += static_cast<float>(c->Left() + c->Parent()->BorderWidth());
    p.y += static_cast<float>(c->Top() + c->Parent()->BorderWidth());
  }
  if (control.Kind() == ControlKind::PictureBox) {
    const float b = static_cast<float>(static_cast<const Container&>(control).BorderWidth());
    p.x += b;
    p.y += b;
  }
  return p;
}

Rect FormBounds(const Control& control) {
  const FormPoint o = InnerOrigin(control);
  const int b = control.Kind() == ControlKind::PictureBox
                    ? static_cast<const Container&>(control).BorderWidth()
                    : 0;
  return {static_cast<int>(o.x) - b, static_cast<int>(o.y) - b, control.Width(), control.Height()};
}

Control* ControlAt(Form& form, float x, float y) {
  Control* c = HitIn(form, x, y);
  return c != nullptr ? c : &form;
}

NativeInput ReportKeyDown(Form& form, int16_t& keyCode, int16_t shift) {
  if (!form.Enabled()) return NativeInput::Drop;
  Control& target = KeyTarget(form);
  if (form.KeyPreview() && &target != &form) form.RaiseKeyDown(keyCode, shift);
  if (keyCode != 0) target.RaiseKeyDown(keyCode, shift);
  if (keyCode == 0) return NativeInput::Drop;
  return KeyboardAction(form, keyCode, shift) ? NativeInput::Drop : NativeInput::Deliver;
}

NativeInput ReportKeyUp(Form& form, int16_t& keyCode, int16_t shift) {
  if (!form.Enabled()) return NativeInput::Drop;
  Control& target = KeyTarget(form);
  const int16_t key = keyCode;
  if (form.KeyPreview() && &target != &form) form.RaiseKeyUp(keyCode, shift);
  if (keyCode != 0) target.RaiseKeyUp(keyCode, shift);
  FormInputState& in = form.Input();
  if (key == kVkSpace && in.spaceDown != nullptr) {
    Control* held = in.spaceDown;
    in.spaceDown = nullptr;
    held->SetPressed(false);
    if (keyCode != 0 && held == Focused(form)) Push(*held);
    return NativeInput::Drop;
  }
  return keyCode == 0 ? NativeInput::Drop : NativeInput::Deliver;
}

NativeInput ReportCharacter(Form& form, int16_t& keyAscii) {
  if (!form.Enabled()) return NativeInput::Drop;
  Control& target = KeyTarget(form);
  if (form.KeyPreview() && &target != &form) form.RaiseKeyPress(keyAscii);
  if (keyAscii != 0) target.RaiseKeyPress(keyAscii);
  return keyAscii == 0 ? NativeInput::Drop : NativeInput::Deliver;
}

NativeInput ReportPointer(Form& form, const PointerReport& r) {
  FormInputState& in = form.Input();
  // A press with no other button held starts afresh, whatever became of the last release (a
  // native control's own loop may have taken it).
  const bool fresh = r.action == PointerAction::Press && r.held == r.button;
  if (fresh) in.capture = nullptr;
  Control* c = in.capture != nullptr ? in.capture : ControlAt(form, r.x, r.y);
  if (!c->Reachable()) {
    // A disabled control (or one inside a disabled box) takes the pointer and does nothing.
    if (r.held == 0) in.capture = nullptr;
    return NativeInput::Drop;
  }
  float x = 0, y = 0;
  Relative(*c, r.x, r.y, x, y);
  const NativeInput native = NativeFor(c);
  switch (r.action) {
    case PointerAction::Press: {
      if (fresh) {
        in.capture = c;
        in.noClick = false;
      }
      if (r.button != kLeftButton) {
        c->RaiseMouseDown(r.held, r.shift, x, y);
        return native;
      }
      const bool second = in.lastClick == c &&
                          r.time - in.lastClickTime <= Forms().DoubleClickTime() &&
                          std::fabs(r.x - in.lastClickX) <= kDoubleClickSlop &&
                          std::fabs(r.y - in.lastClickY) <= kDoubleClickSlop;
      in.lastClick = second ? nullptr : c;
      in.lastClickTime = r.time;
      in.lastClickX = r.x;
      in.lastClickY = r.y;
      if (c->CanTakeFocus()) c->SetFocus();
      if (in.capture != c) return native;  // GotFocus moved the pointer's owner away
      if (second && HasDblClick(*c)) {
        in.noClick = true;
        c->RaiseDblClick();
        return native;
      }
      if (IsPushable(*c)) c->SetPressed(true);
      c->RaiseMouseDown(r.held, r.shift, x, y);
      return native;
    }
    case PointerAction::Move:
      if (IsPushable(*c) && in.capture == c) {
        c->SetPressed((r.held & kLeftButton) != 0 && ControlAt(form, r.x, r.y) == c);
      }
      c->RaiseMouseMove(r.held, r.shift, x, y);
      if (r.held == 0) in.capture = nullptr;
      return native;
    case PointerAction::Release: {
      const bool tookPress = in.capture == c;
      if (r.held == 0) in.capture = nullptr;
      const bool pushed = c->Pressed();
      if (IsPushable(*c)) c->SetPressed(false);
      c->RaiseMouseUp(r.button, r.shift, x, y);
      // Over the control itself, not over another one in front of it.
      if (r.button != kLeftButton || !tookPress || ControlAt(form, r.x, r.y) != c) return native;
      if (in.noClick) {
        in.noClick = false;
        return native;
      }
      if (IsPushable(*c)) {
        if (pushed) Push(*c);
      } else if (c->Kind() != ControlKind::HScrollBar) {
        c->RaiseClick();
      }
      return native;
    }
  }
  return native;
}

void ReportFocus(Control& control) {
  Form& form = control.OwnerForm();
  if (&control != &form) {
    if (form.ActiveControl() != &control) form.MoveFocus(&control);
    return;
  }
  // The form's window itself took the keyboard: back to the layer's choice.
  Control* to = FocusOnActivation(form);
  if (to != nullptr) {
    form.MoveFocus(to);
  } else {
    form.RaiseGotFocus();
  }
}

Control* FocusOnActivation(Form& form) {
  Control* c = form.ActiveControl();
  if (c != nullptr && c->Reachable()) return c;
  return form.NextInTabOrder(nullptr, false);
}

}  // namespace varnok
