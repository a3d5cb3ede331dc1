/*
 * An in-memory forms backend for tests. It installs itself as the forms backend when constructed
 * and puts back the previous one when destroyed. Each control gets a Peer that passes form
 * visibility changes, focus requests and activation to the TestForms. The TestForms keeps the
 * shown forms in order, with the last one as the active form, and one focused control per form.
 * Calls such as Click, PressKey and Type drive controls by raising their events directly, and
 * `log` records each show, hide, activate and focus step.
 */
#include "platform/forms/test_backend.h"

#include <algorithm>
#include <cmath>

namespace varnok {

namespace {
// Visible and enabled up to its form, whether the form is shown yet or not: a form may set its
// focus before it is shown.
bool ShownOnItsForm(const Control& c) {
  // The loop stops before the form, which has no parent, so the form's own Visible and Enabled are
  // never checked.
  for (const Control* p = &c; p->Parent() != nullptr; p = p->Parent()) {
    if (!p->Visible() || !p->Enabled()) return false;
  }
  return true;
}
}  // namespace

class TestForms::Peer : public ControlPeer {
 public:
  Peer(TestForms& backend, Control& control) : backend_(backend), control_(control) {}
  // A control that goes is dropped from the shown list and the focus map.
  ~Peer() override { backend_.Forget(control_); }
  void Changed(Property what) override {
    // Only a form's Visible change matters here; other properties and controls are ignored.
    if (control_.Kind() == ControlKind::Form && what == Property::Visible) {
      backend_.FormShown(static_cast<Form&>(control_), control_.Visible());
    }
  }
  void SetFocus() override { backend_.Focus(&control_); }
  bool HasFocus() const override {
    auto it = backend_.focus_.find(&control_.OwnerForm());
    return it != backend_.focus_.end() && it->second == &control_;
  }
  void Activate() override {
    Form& f = static_cast<Form&>(control_);
    auto& shown = backend_.shown_;
    auto it = std::find(shown.begin(), shown.end(), &f);
    // A form that is not shown stays out of the list and leaves no log entry.
    if (it == shown.end()) return;
    shown.erase(it);
    shown.push_back(&f);
    backend_.log.push_back("activate " + f.Name());
  }
  Size OuterSize() const override {
    const Form& f = static_cast<const Form&>(control_);
    // With a frame, frameSide goes on the left, right and bottom and captionBar on top. For
    // example, with frameSide 4 and captionBar 23, a 300x200 client area gives 308x227.
    if (f.GetBorderStyle() == BorderStyle::None) return {f.Width(), f.Height()};
    return {f.Width() + 2 * backend_.frameSide,
            f.Height() + backend_.captionBar + backend_.frameSide};
  }

 private:
  TestForms& backend_;
  Control& control_;
};

TestForms::TestForms() : saved_(UseFormsBackend(this)) {}

TestForms::~TestForms() {
  UseFormsBackend(saved_);
}

std::unique_ptr<ControlPeer> TestForms::CreatePeer(Control& control) {
  return std::make_unique<Peer>(*this, control);
}

Size TestForms::TextSize(const Font& font, const std::string& text) {
  // Widths scale from 8.25 points: 6 pixels per character (7 when bold), times the stretch
  // percent. For example, size 16.5, bold, stretch 100 gives a scale of 2 and 14 pixels a
  // character, so "ab" measures 28x26.
  const double scale = font.size / 8.25;
  const double perChar = (font.bold ? 7 : 6) * scale * font.stretch / 100.0;
  return {static_cast<int>(std::ceil(perChar * static_cast<double>(text.size()))),
          static_cast<int>(std::ceil(13 * scale))};
}

void TestForms::DrawText(RgbImage& to, int x, int y, const Font& font, Colour colour,
                         const std::string& text) {
  // Every character gets a cell as wide as "X"; spaces leave their cell blank, and each box stops
  // two pixels short of the cell's edge.
  const Size cell = TextSize(font, "X");
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    const int left = x + static_cast<int>(i) * cell.width;
    DrawBox(to, left, y, left + cell.width - 2, y + cell.height - 2, colour, true);
  }
}

Colour TestForms::GetSystemColour(SystemColour which) {
  // at() throws when the colour was never put in systemColours.
  return systemColours.at(which);
}

void TestForms::FormShown(Form& f, bool shown) {
  auto it = std::find(shown_.begin(), shown_.end(), &f);
  // Showing a form already shown, or hiding one not shown, does nothing and logs nothing.
  if (shown && it == shown_.end()) {
    shown_.push_back(&f);
    log.push_back("show " + f.Name());
    // A form takes the focus on its first control in the tab order, unless one has it already.
    if (focus_.find(&f) == focus_.end()) {
      // A focus_ entry that is nullptr after Forget still counts as present, so such a form is not
      // refocused here.
      for (Control* c : f.TabOrder()) {
        if (c->Reachable()) {
          Focus(c);
          break;
        }
      }
    }
  } else if (!shown && it != shown_.end()) {
    shown_.erase(it);
    log.push_back("hide " + f.Name());
  }
}

void TestForms::Forget(Control& c) {
  // A form is erased from both shown_ and focus_. Any other control only nulls the entries that
  // point to it, and the form's entry stays.
  if (c.Kind() == ControlKind::Form) {
    auto& f = static_cast<Form&>(c);
    shown_.erase(std::remove(shown_.begin(), shown_.end(), &f), shown_.end());
    focus_.erase(&f);
    return;
  }
  for (auto& [form, focused] : focus_) {
    if (focused == &c) focused = nullptr;
  }
}

void TestForms::Focus(Control* c) {
  if (c == nullptr) return;
  // Focusing a form only raises its GotFocus and leaves the focus map alone.
  if (c->Kind() == ControlKind::Form) {
    c->RaiseGotFocus();
    return;
  }
  if (!c->CanTakeFocus() || !ShownOnItsForm(*c)) return;
  Form& f = c->OwnerForm();
  // Focusing the control that already has the focus raises no GotFocus and logs nothing.
  if (focus_[&f] == c) return;
  focus_[&f] = c;
  log.push_back("focus " + c->Name());
  // The text is selected before GotFocus runs, so the handler sees it marked.
  if (c->Kind() == ControlKind::TextBox) static_cast<TextBox*>(c)->SelectAll();
  c->RaiseGotFocus();
}

std::vector<Form*> TestForms::ShownForms() const {
  return shown_;
}

Form* TestForms::ActiveForm() const {
  // The form shown or activated last is the active one.
  return shown_.empty() ? nullptr : shown_.back();
}

Form* TestForms::FindForm(const std::string& name) const {
  for (Form* f : shown_) {
    if (f->Name() == name) return f;
  }
  return nullptr;
}

Control* TestForms::Focused() const {
  Form* f = ActiveForm();
  if (f == nullptr) return nullptr;
  auto it = focus_.find(f);
  return it == focus_.end() ? nullptr : it->second;
}

// The order is MouseDown, then focus, then MouseUp, then the click, always at (1, 1) in the
// control. A check box toggles through UserSetsValue instead of raising Click.
void TestForms::Click(Control& c) {
  if (!c.Reachable()) return;
  c.RaiseMouseDown(kLeftButton, 0, 1, 1);
  if (c.CanTakeFocus()) Focus(&c);
  c.RaiseMouseUp(kLeftButton, 0, 1, 1);
  if (c.Kind() == ControlKind::CheckBox) {
    auto& box = static_cast<CheckBox&>(c);
    box.UserSetsValue(box.Value() == 0 ? 1 : 0);
  } else {
    c.RaiseClick();
  }
}

void TestForms::MouseDown(Control& c, int16_t buttons, float x, float y, int16_t shift) {
  if (c.Reachable()) c.RaiseMouseDown(buttons, shift, x, y);
}

void TestForms::MouseMove(Control& c, int16_t buttons, float x, float y, int16_t shift) {
  if (c.Reachable()) c.RaiseMouseMove(buttons, shift, x, y);
}

void TestForms::MouseUp(Control& c, int16_t buttons, float x, float y, int16_t shift) {
  if (c.Reachable()) c.RaiseMouseUp(buttons, shift, x, y);
}

void TestForms::RequestClose(Form& f) {
  f.RaiseCloseRequest();
}

void TestForms::MoveFocus(Form& f, int step) {
  // operator[] adds a nullptr entry for a form with none, so Tab starts at the first control (the
  // last one backwards).
  Focus(f.NextInTabOrder(focus_[&f], step < 0));
}

// Ctrl and Alt are not looked at here. Space clicks a focused button or toggles a focused check
// box at once, on key down.
bool TestForms::KeyboardAction(Form& f, Control* focused, int16_t keyCode, int16_t shift) {
  const ControlKind kind = focused != nullptr ? focused->Kind() : ControlKind::Form;
  switch (keyCode) {
    case kVkTab:
      MoveFocus(f, (shift & kShiftMask) != 0 ? -1 : 1);
      return true;
    case kVkReturn:
      if (kind == ControlKind::CommandButton) {
        focused->RaiseClick();
      } else if (CommandButton* b = f.DefaultButton(); b != nullptr && b->Reachable()) {
        b->RaiseClick();
      }
      return true;
    case kVkEscape:
      if (CommandButton* b = f.CancelButton(); b != nullptr && b->Reachable()) b->RaiseClick();
      return true;
    case kVkSpace:
      if (kind == ControlKind::CommandButton) {
        focused->RaiseClick();
        return true;
      }
      if (kind == ControlKind::CheckBox) {
        auto* box = static_cast<CheckBox*>(focused);
        box->UserSetsValue(box->Value() == 0 ? 1 : 0);
        return true;
      }
      return false;
    default:
      break;
  }
  if (kind != ControlKind::HScrollBar) return false;
  auto* bar = static_cast<HScrollBar*>(focused);
  switch (keyCode) {
    case kVkLeft:
    case kVkUp:
      bar->UserSetsValue(bar->Value() - bar->SmallChange());
      return true;
    case kVkRight:
    case kVkDown:
      bar->UserSetsValue(bar->Value() + bar->SmallChange());
      return true;
    case kVkPrior:
      bar->UserSetsValue(bar->Value() - bar->LargeChange());
      return true;
    case kVkNext:
      bar->UserSetsValue(bar->Value() + bar->LargeChange());
      return true;
    case kVkHome:
      bar->UserSetsValue(bar->Min());
      return true;
    case kVkEnd:
      bar->UserSetsValue(bar->Max());
      return true;
    default:
      return false;
  }
}

void TestForms::PressKey(int16_t keyCode, int16_t shift) {
  Form* f = ActiveForm();
  if (f == nullptr || !f->Enabled()) return;
  Control* focused = Focused();
  Control* target = focused != nullptr ? focused : f;
  int16_t code = keyCode;
  if (f->KeyPreview() && target != f) f->RaiseKeyDown(code, shift);
  if (code != 0) target->RaiseKeyDown(code, shift);
  // A key with no keyboard action is typed instead: digits, Space and letters. Letters are
  // lowercase unless Shift is held, by adding 32, so 'A' (65) becomes 'a' (97). Backspace drops
  // the last character of an unlocked text box.
  if (code != 0 && !KeyboardAction(*f, focused, code, shift)) {
    const bool printable =
        code == kVkSpace || (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z');
    if (printable) {
      char ch = static_cast<char>(code);
      if (code >= 'A' && code <= 'Z' && (shift & kShiftMask) == 0) ch = static_cast<char>(ch + 32);
      Type(std::string(1, ch));
    } else if (code == kVkBack && target->Kind() == ControlKind::TextBox) {
      auto* box = static_cast<TextBox*>(target);
      if (!box->Locked() && !box->Text().empty()) {
        box->UserSetsText(box->Text().substr(0, box->Text().size() - 1));
      }
    }
  }
  // KeyUp gets the original keyCode, not one changed by a KeyDown handler.
  if (ActiveForm() != f) return;  // the key closed the form or opened another
  int16_t up = keyCode;
  if (f->KeyPreview() && target != f) f->RaiseKeyUp(up, shift);
  if (up != 0) target->RaiseKeyUp(up, shift);
}

void TestForms::Type(const std::string& text) {
  for (char ch : text) {
    // The form and the focus are read again for each character, since a KeyPress handler may move
    // them.
    Form* f = ActiveForm();
    if (f == nullptr) return;
    Control* focused = Focused();
    Control* target = focused != nullptr ? focused : f;
    int16_t ascii = static_cast<unsigned char>(ch);
    if (f->KeyPreview() && target != f) f->RaiseKeyPress(ascii);
    if (ascii != 0) target->RaiseKeyPress(ascii);
    if (ascii == 0 || target->Kind() != ControlKind::TextBox) continue;
    auto* box = static_cast<TextBox*>(target);
    if (box->Locked()) continue;
    // A MaxLength of 0 or less means no limit. With MaxLength 3 and text "abc", a typed 'd' is
    // dropped.
    if (box->MaxLength() > 0 && static_cast<int>(box->Text().size()) >= box->MaxLength()) continue;
    box->UserSetsText(box->Text() + static_cast<char>(ascii));
  }
}

}  // namespace varnok
