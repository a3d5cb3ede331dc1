/*
 * Implements forms: their window properties, showing and unloading, and the focus and tab logic
 * the input layer uses. A form's controls, including those inside picture boxes, are collected
 * depth first in child order. Tab order keeps the focusable tab stops from that list and sorts
 * them stably by TabIndex. MoveFocus changes the focus, raising LostFocus on the old control
 * before GotFocus on the new one, and stops if a handler moves the focus in between. Default and
 * cancel buttons are found by scanning the same collected list. One icon set, kept in a
 * function-local static, is shared by all forms.
 */
#include "platform/forms/form.h"

#include <algorithm>
#include <utility>

#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/services.h"

namespace varnok {

namespace {
std::vector<RgbImage>& IconSizes() {
  static std::vector<RgbImage> sizes;
  return sizes;
}

// Visible and enabled up to its form, whether the form shows yet or not: a form sets its focus
// before it shows.
bool ReadyOnForm(const Control& c) {
  // Stops below the form, because a form is still hidden when Show and ShowModal set its focus.
  for (const Control* p = &c; p->Parent() != nullptr; p = p->Parent()) {
    if (!p->Visible() || !p->Enabled()) return false;
  }
  return true;
}

void Collect(const Container& c, std::vector<Control*>& out) {
  for (Control* child : c.Children()) {
    out.push_back(child);
    // Only picture boxes are entered, and each one comes before its own contents.
    if (child->Kind() == ControlKind::PictureBox) Collect(static_cast<Container&>(*child), out);
  }
}
}  // namespace

void SetFormIcon(std::vector<RgbImage> sizes) {
  IconSizes() = std::move(sizes);
}

const std::vector<RgbImage>& FormIcon() {
  return IconSizes();
}

Form::Form(std::string name) : Container(ControlKind::Form, nullptr, std::move(name)) {
  // A form starts hidden; Show or ShowModal makes it visible.
  SetVisible(false);
  Attach();
}

Form::~Form() = default;

void Form::SetCaption(std::string text) {
  caption_ = std::move(text);
  Changed(Property::Caption);
}

void Form::SetBorderStyle(BorderStyle b) {
  border_ = b;
  Changed(Property::Window);
}

void Form::SetControlBox(bool on) {
  controlBox_ = on;
  Changed(Property::Window);
}

void Form::SetTopMost(bool on) {
  topMost_ = on;
  Changed(Property::Window);
}

void Form::SetOwner(Form* owner) {
  owner_ = owner;
  Changed(Property::Window);
}

void Form::SetNativeOwner(uintptr_t window) {
  nativeOwner_ = window;
  Changed(Property::Window);
}

void Form::SetKeyPreview(bool on) {
  keyPreview_ = on;
}

void Form::SetClientSize(int width, int height) {
  Resize(width, height);
}

Size Form::OuterSize() const {
  if (Peer() != nullptr) {
    const Size s = Peer()->OuterSize();
    // Falls back to the client size when there is no peer or the peer reports a non-positive size.
    if (s.width > 0 && s.height > 0) return s;
  }
  return {Width(), Height()};
}

RgbImage Form::Snapshot() const {
  return Peer() != nullptr ? Peer()->Snapshot() : RgbImage{};
}

void Form::SetPicture(RgbImage picture) {
  picture_ = std::move(picture);
  Changed(Property::Picture);
}

void Form::Show() {
  // An unloaded form is never shown again.
  if (unloaded_) return;
  // Focus is chosen before the form becomes visible, so GotFocus runs first.
  FocusFirst();
  SetVisible(true);
}

void Form::ShowModal() {
  if (unloaded_) return;
  modal_ = true;
  Changed(Property::Window);
  FocusFirst();
  SetVisible(true);
  Activate();
  // Blocks in the pump's modal loop until the form is unloaded or hidden; only then is modal_
  // cleared.
  Sys().pump->RunModal([this] { return unloaded_ || !Visible(); });
  modal_ = false;
}

void Form::Hide() {
  SetVisible(false);
}

void Form::Activate() {
  if (Peer() != nullptr && Visible()) Peer()->Activate();
}

void Form::Unload() {
  if (unloaded_) return;
  // Set before OnUnload, so an Unload called from the handler returns at once.
  unloaded_ = true;
  if (OnUnload) OnUnload();
  SetVisible(false);
}

std::vector<Control*> Form::TabOrder() const {
  std::vector<Control*> all;
  Collect(*this, all);
  std::vector<Control*> order;
  for (Control* c : all) {
    if (c->CanTakeFocus() && c->TabStop()) order.push_back(c);
  }
  // The stable sort keeps collection order among equal indexes: two controls with index 3 stay in
  // child order.
  std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
    return a->TabIndex() < b->TabIndex();
  });
  return order;
}

void Form::FocusFirst() {
  // A current focus that is still visible and enabled is kept; otherwise the first ready control
  // in tab order takes it.
  if (input_.focus != nullptr && ReadyOnForm(*input_.focus)) return;
  if (Control* first = NextInTabOrder(nullptr, false)) MoveFocus(first);
}

void Form::MoveFocus(Control* c) {
  // Focusing the form itself means no control holds the focus, and the form's peer takes the
  // keyboard.
  if (c == this) c = nullptr;
  // Refused without effect for a control that cannot take focus, belongs to another form, or is
  // hidden or disabled up to the form.
  if (c != nullptr && (!c->CanTakeFocus() || &c->OwnerForm() != this || !ReadyOnForm(*c))) return;
  Control* before = input_.focus;
  if (before == c) {
    // Already the layer's choice: the window system may have moved on (a click elsewhere).
    Control* shown = c != nullptr ? c : this;
    if (shown->Peer() != nullptr) shown->Peer()->SetFocus();
    return;
  }
  // The new focus is stored before LostFocus runs, so a handler that calls SetFocus starts from
  // it.
  input_.focus = c;
  if (before != nullptr) {
    before->FocusChanged();
    before->RaiseLostFocus();
  }
  // A newer MoveFocus from the handler has already told the peer and raised GotFocus, so this call
  // stops.
  if (input_.focus != c) return;  // LostFocus moved it on
  Control* now = c != nullptr ? c : this;
  if (now->Peer() != nullptr) now->Peer()->SetFocus();
  if (c != nullptr) c->FocusChanged();
  // With no control focused, the form itself raises GotFocus.
  now->RaiseGotFocus();
}

void Form::Forget(const Control& c) {
  for (Control** p : {&input_.focus, &input_.capture, &input_.spaceDown, &input_.lastClick}) {
    if (*p == &c) *p = nullptr;
  }
}

Control* Form::NextInTabOrder(const Control* from, bool backwards) const {
  std::vector<Control*> order;
  for (Control* c : TabOrder()) {
    if (ReadyOnForm(*c)) order.push_back(c);
  }
  if (order.empty()) return nullptr;
  const int n = static_cast<int>(order.size());
  const int step = backwards ? -1 : 1;
  auto it = std::find(order.begin(), order.end(), from);
  // When from is not found, a forward search starts at -1 and a backward one at 0. With 4
  // controls, forward gives order[0], backward gives ((0-1)%4+4)%4 = 3, and forward from index 3
  // wraps to 0.
  const int at = it == order.end() ? (backwards ? 0 : -1) : static_cast<int>(it - order.begin());
  return order[static_cast<size_t>(((at + step) % n + n) % n)];
}

namespace {
// The first button of the form for which `role` holds.
CommandButton* ButtonWith(const Form& form, bool (CommandButton::*role)() const) {
  std::vector<Control*> all;
  Collect(form, all);
  for (Control* c : all) {
    if (c->Kind() != ControlKind::CommandButton) continue;
    auto* button = static_cast<CommandButton*>(c);
    // The first match in collection order wins.
    if ((button->*role)()) return button;
  }
  return nullptr;
}
}  // namespace

CommandButton* Form::DefaultButton() const {
  return ButtonWith(*this, &CommandButton::Default);
}

CommandButton* Form::CancelButton() const {
  return ButtonWith(*this, &CommandButton::Cancel);
}

CommandButton* Form::ButtonForEnter(Control* focused) const {
  // Enter on a focused button presses that button; otherwise it presses the default button. Either
  // one must be reachable, which includes the form being visible.
  CommandButton* b = focused != nullptr && focused->Kind() == ControlKind::CommandButton
                         ? static_cast<CommandButton*>(focused)
                         : DefaultButton();
  return b != nullptr && b->Reachable() ? b : nullptr;
}

CommandButton* Form::ButtonForEsc() const {
  CommandButton* b = CancelButton();
  return b != nullptr && b->Reachable() ? b : nullptr;
}

void Form::RaiseActivate() {
  if (OnActivate) OnActivate();
}

void Form::RaiseCloseRequest() {
  // The handler can set cancel to true to keep the form loaded.
  bool cancel = false;
  if (OnQueryUnload) OnQueryUnload(cancel);
  if (!cancel) Unload();
}

void Form::UserResizes(int width, int height) {
  Resize(width, height);
  // OnResize is raised only for user resizes, even when the size is unchanged; code that calls
  // Resize does not raise it.
  if (OnResize) OnResize();
}

}  // namespace varnok
