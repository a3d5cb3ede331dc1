/*
 * Implements TestForms. One Peer per control passes a form's visibility, focus and activation to
 * the backend, which keeps shown_ as a stack whose last entry is the active form. Test input
 * becomes raw reports (ReportPointer, ReportKeyDown, ReportKeyUp, ReportCharacter) for the forms
 * layer. Only where the layer does not drop a key or character does the backend act as a native
 * text box. clock and held_ carry over between calls, so successive clicks and button states form
 * one session.
 */
#include "platform/testing/test_backend.h"

#include <algorithm>
#include <cmath>

#include "platform/forms/input.h"

namespace varnok {

class TestForms::Peer : public ControlPeer {
 public:
  Peer(TestForms& backend, Control& control) : backend_(backend), control_(control) {}
  // Takes a destroyed form out of shown_, so no pointer to it stays there.
  ~Peer() override { backend_.Forget(control_); }
  void Changed(Property what) override {
    // Only a form's Visible changes matter here. Other properties and controls are ignored.
    if (control_.Kind() == ControlKind::Form && what == Property::Visible) {
      backend_.FormShown(static_cast<Form&>(control_), control_.Visible());
    }
  }
  void SetFocus() override {
    if (control_.Kind() != ControlKind::Form) backend_.log.push_back("focus " + control_.Name());
  }
  void Activate() override {
    Form& f = static_cast<Form&>(control_);
    auto& shown = backend_.shown_;
    auto it = std::find(shown.begin(), shown.end(), &f);
    // Activating a form that is not shown does nothing and logs nothing.
    if (it == shown.end()) return;
    shown.erase(it);
    // Moving the form to the end makes it ActiveForm.
    shown.push_back(&f);
    backend_.log.push_back("activate " + f.Name());
  }
  Size OuterSize() const override {
    const Form& f = static_cast<const Form&>(control_);
    // A borderless form has no frame. Otherwise, with the defaults, a 100 x 50 form is 108 x 77
    // outside: 4 on each side, and 23 plus 4 in height.
    if (f.GetBorderStyle() == BorderStyle::None) return {f.Width(), f.Height()};
    return {f.Width() + 2 * backend_.frameSide,
            f.Height() + backend_.captionBar + backend_.frameSide};
  }

 private:
  TestForms& backend_;
  Control& control_;
};

// saved_ keeps the backend that was in use, and the destructor reinstalls it.
TestForms::TestForms() : saved_(UseFormsBackend(this)) {}

TestForms::~TestForms() {
  UseFormsBackend(saved_);
}

std::unique_ptr<ControlPeer> TestForms::CreatePeer(Control& control) {
  return std::make_unique<Peer>(*this, control);
}

Size TestForms::TextSize(const Font& font, const std::string& text) {
  const double scale = font.size / 8.25;
  // Example: at 8.25 points, not bold, stretch 100, "abc" is 18 x 13. At 16.5 points, bold, scale
  // is 2, so each character is 14 wide and the height is 26.
  const double perChar = (font.bold ? 7 : 6) * scale * font.stretch / 100.0;
  return {static_cast<int>(std::ceil(perChar * static_cast<double>(text.size()))),
          static_cast<int>(std::ceil(13 * scale))};
}

void TestForms::DrawTextOn(RgbImage& to, int x, int y, const Font& font, Colour colour,
                           const std::string& text) {
  const Size cell = TextSize(font, "X");
  for (size_t i = 0; i < text.size(); ++i) {
    // A space draws nothing, but it still takes its cell, because each position comes from the
    // index i.
    if (text[i] == ' ') continue;
    const int left = x + static_cast<int>(i) * cell.width;
    DrawBox(to, left, y, left + cell.width - 2, y + cell.height - 2, colour, true);
  }
}

Colour TestForms::GetSystemColour(SystemColour which) {
  // at() throws std::out_of_range for a colour missing from the map.
  return systemColours.at(which);
}

void TestForms::FormShown(Form& f, bool shown) {
  auto it = std::find(shown_.begin(), shown_.end(), &f);
  // Showing a form already shown, or hiding one not shown, changes and logs nothing.
  if (shown && it == shown_.end()) {
    shown_.push_back(&f);
    log.push_back("show " + f.Name());
    // The window system hands the new active window the keyboard.
    ReportFocus(f);
  } else if (!shown && it != shown_.end()) {
    shown_.erase(it);
    log.push_back("hide " + f.Name());
  }
}

void TestForms::Forget(Control& c) {
  if (c.Kind() == ControlKind::Form) {
    auto& f = static_cast<Form&>(c);
    shown_.erase(std::remove(shown_.begin(), shown_.end(), &f), shown_.end());
  }
}

std::vector<Form*> TestForms::ShownForms() const {
  return shown_;
}

Form* TestForms::ActiveForm() const {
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
  return f == nullptr ? nullptr : f->ActiveControl();
}

bool TestForms::TakesPointer(Form& f) const {
  auto it = std::find(shown_.begin(), shown_.end(), &f);
  // A disabled form takes no pointer input. A later form blocks this one only if it is modal.
  if (it == shown_.end() || !f.Enabled()) return false;
  return std::none_of(it + 1, shown_.end(), [](const Form* later) { return later->Modal(); });
}

void TestForms::Pointer(Control& c, PointerAction action, int16_t button, float x, float y,
                        int16_t shift) {
  Form& f = c.OwnerForm();
  if (!TakesPointer(f)) return;
  // x and y are in the control's inner area. Adding InnerOrigin turns them into a point of the
  // form.
  const FormPoint o = InnerOrigin(c);
  PointerReport r;
  r.action = action;
  r.x = o.x + x;
  r.y = o.y + y;
  r.button = button;
  // held_ is read as it stands at the call: a press already includes its button, and a release no
  // longer does.
  r.held = held_;
  r.shift = shift;
  r.time = clock;
  ReportPointer(f, r);
}

// The form's own inner area is its client area: a point of it is a point of the form.
void TestForms::ClickAt(Form& f, float x, float y) {
  // Each click moves the pointer clock on by a second, so separate clicks never count as a double
  // click.
  clock += 1000;
  held_ = kLeftButton;
  Pointer(f, PointerAction::Press, kLeftButton, x, y, 0);
  // Cleared before the release, so the release reports no button held.
  held_ = 0;
  Pointer(f, PointerAction::Release, kLeftButton, x, y, 0);
}

namespace {
FormPoint Middle(const Control& c) {
  const Rect r = FormBounds(c);
  // Example: a control at left 10, width 31 is hit at x = 25.5.
  return {static_cast<float>(r.left) + r.width / 2.0f, static_cast<float>(r.top) + r.height / 2.0f};
}
}  // namespace

void TestForms::Click(Control& c) {
  const FormPoint m = Middle(c);
  ClickAt(c.OwnerForm(), m.x, m.y);
}

void TestForms::DoubleClick(Control& c) {
  const FormPoint m = Middle(c);
  DoubleClickAt(c.OwnerForm(), m.x, m.y);
}

void TestForms::DoubleClickAt(Form& f, float x, float y) {
  ClickAt(f, x, y);
  // The clock goes from 0 to 1000, back to 100, then on to 1100. The second click is 100 ms after
  // the first, inside the 500 ms DoubleClickTime.
  clock -= 1000 - 100;  // the second click follows a tenth of a second after the first
  ClickAt(f, x, y);
}

void TestForms::MouseDown(Control& c, int16_t buttons, float x, float y, int16_t shift) {
  for (int16_t b : {kRightButton, kMiddleButton, kLeftButton}) {
    if ((buttons & b) == 0) continue;
    // Only the left button moves the clock, matching ClickAt.
    if (b == kLeftButton) clock += 1000;
    held_ = static_cast<int16_t>(held_ | b);
    Pointer(c, PointerAction::Press, b, x, y, shift);
  }
}

void TestForms::MouseMove(Control& c, int16_t buttons, float x, float y, int16_t shift) {
  // The held buttons are replaced, not added to.
  held_ = buttons;
  Pointer(c, PointerAction::Move, 0, x, y, shift);
}

void TestForms::MouseUp(Control& c, int16_t buttons, float x, float y, int16_t shift) {
  for (int16_t b : {kLeftButton, kRightButton, kMiddleButton}) {
    // Only buttons that are both named and held are released, the left one first.
    if ((buttons & b) == 0 || (held_ & b) == 0) continue;
    held_ = static_cast<int16_t>(held_ & ~b);
    Pointer(c, PointerAction::Release, b, x, y, shift);
  }
}

void TestForms::RequestClose(Form& f) {
  f.RaiseCloseRequest();
}

void TestForms::KeyDown(int16_t keyCode, int16_t shift) {
  Form* f = ActiveForm();
  if (f == nullptr) return;
  int16_t code = keyCode;
  // The printable test below reads code as it stands after this report.
  if (ReportKeyDown(*f, code, shift) == NativeInput::Drop) return;
  // What a native text box does with the keys the layer leaves to it.
  const bool printable =
      code == kVkSpace || (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z');
  if (printable) {
    char ch = static_cast<char>(code);
    // Adding 32 gives the lower-case letter, so 'A' types "a" unless Shift is held.
    if (code >= 'A' && code <= 'Z' && (shift & kShiftMask) == 0) ch = static_cast<char>(ch + 32);
    Type(std::string(1, ch));
  } else if (code == kVkBack && f->ActiveControl() != nullptr &&
             f->ActiveControl()->Kind() == ControlKind::TextBox) {
    auto* box = static_cast<TextBox*>(f->ActiveControl());
    // Backspace takes off the last character of an unlocked text box that is not empty.
    if (!box->Locked() && !box->Text().empty()) {
      box->UserSetsText(box->Text().substr(0, box->Text().size() - 1));
    }
  }
}

void TestForms::KeyUp(int16_t keyCode, int16_t shift) {
  Form* f = ActiveForm();
  if (f == nullptr) return;
  int16_t code = keyCode;
  ReportKeyUp(*f, code, shift);
}

void TestForms::PressKey(int16_t keyCode, int16_t shift) {
  Form* f = ActiveForm();
  KeyDown(keyCode, shift);
  // If the active form changed, KeyUp goes nowhere, so it is skipped.
  if (ActiveForm() != f) return;  // the key closed the form or opened another
  KeyUp(keyCode, shift);
}

void TestForms::Type(const std::string& text) {
  for (char ch : text) {
    // Read again for each character, since a character can close or open a form.
    Form* f = ActiveForm();
    if (f == nullptr) return;
    int16_t ascii = static_cast<unsigned char>(ch);
    if (ReportCharacter(*f, ascii) == NativeInput::Drop) continue;
    Control* target = f->ActiveControl();
    if (target == nullptr || target->Kind() != ControlKind::TextBox) continue;
    auto* box = static_cast<TextBox*>(target);
    if (box->Locked()) continue;
    // A MaxLength of 0 means no limit. With MaxLength 3, a box holding "abc" ignores any further
    // characters.
    if (box->MaxLength() > 0 && static_cast<int>(box->Text().size()) >= box->MaxLength()) continue;
    box->UserSetsText(box->Text() + static_cast<char>(ascii));
  }
}

}  // namespace varnok
