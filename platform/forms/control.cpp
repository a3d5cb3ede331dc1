/*
 * Implements the base control. Construction adds the control to its parent's child list, copies
 * the parent's font and takes the form's next tab index; destruction drops the peer and undoes
 * those links. Property setters store the new value, usually skipping an unchanged one, and report
 * it through Changed. Changed sends tab order changes to the owning form and every other change to
 * the peer. A font change spreads from forms and picture boxes to children without a font of their
 * own. Containers keep children back to front and search them by name, going into picture boxes.
 */
#include "platform/forms/control.h"

#include <algorithm>

#include "platform/forms/backend.h"
#include "platform/forms/form.h"

namespace varnok {

Control::Control(ControlKind kind, Container* parent, std::string name)
    : kind_(kind),
      parent_(parent),
      name_(std::move(name)),
      back_(Forms().GetSystemColour(SystemColour::ButtonFace)) {
  // A form has no parent, so it keeps the default font and a tab index of 0 and registers with no
  // container.
  if (parent_ == nullptr) return;
  parent_->children_.push_back(this);
  font_ = parent_->font_;
  // The index comes from the form at the root of the chain, not the immediate container, so
  // controls inside a picture box share the form's numbering.
  tabIndex_ = OwnerForm().NextTabIndex();
}

Control::~Control() {
  // The peer goes first, before the control leaves the form's input state and its parent's list.
  peer_.reset();
  if (parent_ == nullptr) return;
  // Clears any focus, capture, pressed or last-click pointer the form holds to this control, so
  // none is left dangling.
  OwnerForm().Forget(*this);
  auto& list = parent_->children_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Form& Control::OwnerForm() {
  Control* c = this;
  while (c->parent_ != nullptr) c = c->parent_;
  // The root is the control with no parent, and the cast treats it as a Form.
  return static_cast<Form&>(*c);
}

void Control::Attach() {
  peer_ = Forms().CreatePeer(*this);
}

void Control::Changed(Property what) {
  // Tab order belongs to the whole form, so a child's change is passed to the form's own Changed,
  // which reaches the form's peer because the form has no parent.
  if (what == Property::TabOrder && parent_ != nullptr) {
    OwnerForm().Changed(what);
    return;
  }
  // Before Attach there is no peer, and the change is only stored.
  if (peer_) peer_->Changed(what);
}

void Control::Move(int left, int top) {
  Move(left, top, rect_.width, rect_.height);
}

void Control::Move(int left, int top, int width, int height) {
  // Negative sizes clamp to 0: Move(5, 5, -10, 20) stores {5, 5, 0, 20}.
  const Rect r{left, top, std::max(0, width), std::max(0, height)};
  if (r == rect_) return;
  rect_ = r;
  // Subclass work such as a picture box refitting its drawing is done before the peer reads the
  // new state.
  GeometryChanged();
  Changed(Property::Geometry);
}

void Control::Resize(int width, int height) {
  Move(rect_.left, rect_.top, width, height);
}

void Control::SetVisible(bool on) {
  if (visible_ == on) return;
  visible_ = on;
  Changed(Property::Visible);
}

void Control::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  Changed(Property::Enabled);
}

bool Control::Reachable() const {
  // The walk includes the form itself, so a hidden form makes every control on it unreachable.
  for (const Control* c = this; c != nullptr; c = c->parent_) {
    if (!c->visible_ || !c->enabled_) return false;
  }
  return true;
}

void Control::SetFont(const Font& f) {
  TakeFont(f, true);
}

void Control::TakeFont(const Font& f, bool own) {
  // The flag only ever turns on, so a font passed down later with own false never clears it, even
  // when the font is equal.
  ownFont_ = ownFont_ || own;
  if (font_ == f) return;
  font_ = f;
  Changed(Property::Font);
  // Only these kinds are containers, and the cast below relies on this check.
  if (kind_ != ControlKind::Form && kind_ != ControlKind::PictureBox) return;
  for (Control* child : static_cast<Container*>(this)->Children()) {
    // A child with its own font is skipped together with everything inside it.
    if (!child->ownFont_) child->TakeFont(f, false);
  }
}

void Control::SetForeColor(Colour c) {
  if (fore_ == c) return;
  fore_ = c;
  Changed(Property::Colours);
}

void Control::SetBackColor(Colour c) {
  if (back_ == c) return;
  back_ = c;
  Changed(Property::Colours);
}

// No equality check, so setting the same index still notifies the form.
void Control::SetTabIndex(int i) {
  tabIndex_ = i;
  Changed(Property::TabOrder);
}

void Control::SetTabStop(bool on) {
  tabStop_ = on;
  Changed(Property::TabOrder);
}

bool Control::CanTakeFocus() const {
  switch (kind_) {
    case ControlKind::CheckBox:
    case ControlKind::CommandButton:
    case ControlKind::HScrollBar:
    case ControlKind::TextBox:
      return true;
    case ControlKind::PictureBox:
      return takesFocus_;
    default:
      return false;
  }
}

void Control::SetTakesFocus(bool on) {
  takesFocus_ = on;
  // CanTakeFocus decides membership in the form's tab order, so this is reported as a tab order
  // change.
  Changed(Property::TabOrder);
}

void Control::SetFocus() {
  OwnerForm().MoveFocus(this);
}

bool Control::HasFocus() const {
  const Control* c = this;
  while (c->parent_ != nullptr) c = c->parent_;
  // Compares only with the form's ActiveControl and does not check whether the form is the active
  // window.
  return static_cast<const Form*>(c)->ActiveControl() == this;
}

void Control::SetPressed(bool on) {
  if (pressed_ == on) return;
  pressed_ = on;
  Changed(Property::Pressed);
}

void Control::RaiseClick() {
  if (OnClick) OnClick();
}

void Control::RaiseDblClick() {
  if (OnDblClick) OnDblClick();
}

void Control::RaiseGotFocus() {
  if (OnGotFocus) OnGotFocus();
}

void Control::RaiseLostFocus() {
  if (OnLostFocus) OnLostFocus();
}

void Control::RaiseMouseDown(int16_t button, int16_t shift, float x, float y) {
  if (OnMouseDown) OnMouseDown(button, shift, x, y);
}

void Control::RaiseMouseMove(int16_t button, int16_t shift, float x, float y) {
  if (OnMouseMove) OnMouseMove(button, shift, x, y);
}

void Control::RaiseMouseUp(int16_t button, int16_t shift, float x, float y) {
  if (OnMouseUp) OnMouseUp(button, shift, x, y);
}

// keyCode is passed by reference, so a handler can change or zero it and the caller sees the
// result.
void Control::RaiseKeyDown(int16_t& keyCode, int16_t shift) {
  if (OnKeyDown) OnKeyDown(keyCode, shift);
}

void Control::RaiseKeyUp(int16_t& keyCode, int16_t shift) {
  if (OnKeyUp) OnKeyUp(keyCode, shift);
}

void Control::RaiseKeyPress(int16_t& keyAscii) {
  if (OnKeyPress) OnKeyPress(keyAscii);
}

void Container::BringToFront(Control& child) {
  auto it = std::find(children_.begin(), children_.end(), &child);
  // A control that is not a child here is left where it is.
  if (it == children_.end()) return;
  children_.erase(it);
  children_.push_back(&child);
}

Control* Container::Find(const std::string& name) const {
  for (Control* c : children_) {
    if (c->Name() == name) return c;
    // The search is depth first in child order, so a match inside an earlier picture box wins over
    // a later sibling with the same name.
    if (c->Kind() == ControlKind::PictureBox) {
      if (Control* inner = static_cast<const Container*>(c)->Find(name)) return inner;
    }
  }
  return nullptr;
}

}  // namespace varnok
