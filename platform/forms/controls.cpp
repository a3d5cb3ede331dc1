/*
 * Implements the standard controls on top of Control. Each constructor calls Attach at the end of
 * its body, so the peer is made for a complete control. Setters store a value and report one
 * Property to the peer. Setting a check box value, a scroll bar value or a text also raises the
 * control's Click or Change event, as a user action does. The scroll bar routes every range change
 * and user scroll through SetValue, which keeps the value in range. The picture box keeps a
 * drawing sized to its inner area, and Rendered composes the border, the drawing and the disabled
 * veil for the backend.
 */
#include "platform/forms/controls.h"

#include <algorithm>

#include "platform/forms/backend.h"

namespace varnok {

Label::Label(Container& parent, std::string name)
    : Control(ControlKind::Label, &parent, std::move(name)) {
  // Attach comes last so the peer is created after the control's own members are set.
  Attach();
}

void Label::SetCaption(std::string text) {
  if (caption_ == text) return;
  caption_ = std::move(text);
  Changed(Property::Caption);
}

void Label::SetAlignment(Alignment a) {
  alignment_ = a;
  Changed(Property::Look);
}

void Label::SetWordWrap(bool on) {
  wordWrap_ = on;
  Changed(Property::Look);
}

void Label::SetCentredVertically(bool on) {
  centredVertically_ = on;
  Changed(Property::Look);
}

void Label::SetOpaque(bool on) {
  opaque_ = on;
  Changed(Property::Look);
}

void Label::SetDisabledForeColor(Colour c) {
  disabledFore_ = c;
  Changed(Property::Colours);
}

void Label::AutoSize() {
  // Measures the caption on one line in the current font; a later font or caption change does not
  // resize the label again.
  const Size s = Forms().TextSize(GetFont(), caption_);
  Resize(s.width, s.height);
}

CheckBox::CheckBox(Container& parent, std::string name)
    : Control(ControlKind::CheckBox, &parent, std::move(name)) {
  Attach();
}

void CheckBox::SetCaption(std::string text) {
  // Unlike Label, there is no equality check, so the same caption still notifies the peer.
  caption_ = std::move(text);
  Changed(Property::Caption);
}

void CheckBox::SetValue(int16_t v) {
  // An equal value raises nothing. A new value notifies the peer first and then raises Click, for
  // code and for UserSetsValue alike. The value is not limited to 0 or 1 here.
  if (value_ == v) return;
  value_ = v;
  Changed(Property::Value);
  RaiseClick();
}

CommandButton::CommandButton(Container& parent, std::string name)
    : Control(ControlKind::CommandButton, &parent, std::move(name)) {
  Attach();
}

void CommandButton::SetCaption(std::string text) {
  caption_ = std::move(text);
  Changed(Property::Caption);
}

void CommandButton::SetDefault(bool on) {
  default_ = on;
  Changed(Property::Buttons);
}

void CommandButton::SetCancel(bool on) {
  cancel_ = on;
  Changed(Property::Buttons);
}

HScrollBar::HScrollBar(Container& parent, std::string name)
    : Control(ControlKind::HScrollBar, &parent, std::move(name)) {
  Attach();
}

void HScrollBar::SetMin(int v) {
  min_ = v;
  Changed(Property::Value);
  // Clamps the current value to the new range and raises Change if it moves: with a value of 80,
  // SetMax(50) makes it 50.
  SetValue(value_);
}

void HScrollBar::SetMax(int v) {
  max_ = v;
  Changed(Property::Value);
  SetValue(value_);
}

void HScrollBar::SetSmallChange(int v) {
  // Step sizes only affect later scrolls and never move the value.
  small_ = v;
  Changed(Property::Value);
}

void HScrollBar::SetLargeChange(int v) {
  large_ = v;
  Changed(Property::Value);
}

void HScrollBar::UserScrolls(ScrollAction action, int track) {
  switch (action) {
    case ScrollAction::SmallLess:
      // Steps start from the current value and SetValue clamps them: at 2 with SmallChange 5, the
      // left arrow lands on Min 0.
      SetValue(value_ - small_);
      break;
    case ScrollAction::SmallMore:
      SetValue(value_ + small_);
      break;
    case ScrollAction::LargeLess:
      SetValue(value_ - large_);
      break;
    case ScrollAction::LargeMore:
      SetValue(value_ + large_);
      break;
    case ScrollAction::ToMin:
      SetValue(min_);
      break;
    case ScrollAction::ToMax:
      SetValue(max_);
      break;
    case ScrollAction::Track:
      // A dragged value is clamped like any other.
      SetValue(track);
      break;
  }
}

void HScrollBar::SetValue(int v) {
  // The bounds are ordered first, so a reversed range still clamps: with Min 10 and Max 0, 15
  // becomes 10.
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  if (v == value_) return;
  value_ = v;
  Changed(Property::Value);
  // Change follows the peer notification, so a handler reading the peer sees the new value.
  if (OnChange) OnChange();
}

TextBox::TextBox(Container& parent, std::string name)
    : Control(ControlKind::TextBox, &parent, std::move(name)) {
  // Runs before Attach with no peer yet, so text boxes simply start white instead of button face.
  SetBackColor(Rgb(255, 255, 255));
  Attach();
}

void TextBox::SetText(std::string text) {
  if (text_ == text) return;
  text_ = std::move(text);
  // A new text always starts with nothing selected.
  selStart_ = selLength_ = 0;
  Changed(Property::Caption);
  if (OnChange) OnChange();
}

void TextBox::AppendText(const std::string& more) {
  // An empty piece changes nothing and raises no Change.
  if (more.empty()) return;
  text_ += more;
  // Counts bytes of this piece only, so the backend can lay out just the tail.
  appended_ = more.size();
  Changed(Property::Appended);
  if (OnChange) OnChange();
}

// Unlike SetText, the peer is not told because it already shows the user's text; only Change is
// raised.
void TextBox::UserSetsText(std::string text) {
  if (text_ == text) return;
  text_ = std::move(text);
  selStart_ = selLength_ = 0;
  if (OnChange) OnChange();
}

void TextBox::SetPasswordChar(char c) {
  passwordChar_ = c;
  Changed(Property::Look);
}

void TextBox::SetMaxLength(int n) {
  maxLength_ = n;
  Changed(Property::Look);
}

void TextBox::SetMultiLine(bool on) {
  multiLine_ = on;
  Changed(Property::Look);
}

void TextBox::SetLocked(bool on) {
  locked_ = on;
  Changed(Property::Look);
}

void TextBox::SelectAll() {
  selStart_ = 0;
  // Characters, not bytes: the bytes that continue a UTF-8 character are not counted.
  selLength_ = static_cast<int>(std::count_if(text_.begin(), text_.end(), [](char c) {
    // UTF-8 continuation bytes have the top bits 10, so "héllo" in 6 bytes counts as 5 characters.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
  Changed(Property::Value);
}

PictureBox::PictureBox(Container& parent, std::string name)
    : Container(ControlKind::PictureBox, &parent, std::move(name)) {
  Attach();
}

void PictureBox::SetBorder(bool single) {
  border_ = single;
  // The border changes the inner area by a pixel on each side, so the drawing is refitted.
  FitDrawing();
  Changed(Property::Picture);
}

void PictureBox::FitDrawing() {
  // A border on a box narrower than 2 pixels gives a negative inner size, which is clamped to 0.
  drawing_.Resize(std::max(0, ScaleWidth()), std::max(0, ScaleHeight()), BackColor());
}

void PictureBox::GeometryChanged() {
  FitDrawing();
}

void PictureBox::SetBackColor(Colour c) {
  Control::SetBackColor(c);
  // Every back colour set also clears the drawing, unlike on other controls.
  Cls();
}

void PictureBox::Cls() {
  FitDrawing();
  drawing_.Fill(BackColor());
  currentX_ = currentY_ = 0;
  Changed(Property::Picture);
}

void PictureBox::Print(const std::string& text) {
  Forms().DrawText(drawing_, currentX_, currentY_, GetFont(), ForeColor(), text);
  // Each Print starts a new line at x 0, one measured height of "X" in the current font lower.
  currentX_ = 0;
  currentY_ += Forms().TextSize(GetFont(), "X").height;
  Changed(Property::Picture);
}

void PictureBox::Line(int x1, int y1, int x2, int y2) {
  DrawLine(drawing_, x1, y1, x2, y2, ForeColor());
  Changed(Property::Picture);
}

void PictureBox::Box(int x1, int y1, int x2, int y2, bool filled) {
  DrawBox(drawing_, x1, y1, x2, y2, ForeColor(), filled);
  Changed(Property::Picture);
}

void PictureBox::PaintPicture(const RgbImage& picture, int x, int y, int w, int h) {
  StretchPicture(drawing_, x, y, w, h, picture);
  Changed(Property::Picture);
}

void PictureBox::ZOrderFront() {
  if (Parent() != nullptr) Parent()->BringToFront(*this);
  Changed(Property::ZOrder);
}

RgbImage PictureBox::Rendered() const {
  // The output covers the whole box, and the drawing is placed inside the border at (b, b).
  RgbImage out(Width(), Height(), BackColor());
  const int b = BorderWidth();
  DrawPicture(out, b, b, drawing_);
  // Greyed: the drawing shows through a veil of the back colour.
  if (!Enabled()) BlendRect(out, b, b, drawing_.Width(), drawing_.Height(), BackColor(), 150);
  if (border_) {
    // The border is drawn last, over the box's outer pixels.
    DrawBox(out, 0, 0, Width() - 1, Height() - 1,
            Forms().GetSystemColour(SystemColour::DarkShadow3D), false);
  }
  return out;
}

Image::Image(Container& parent, std::string name)
    : Control(ControlKind::Image, &parent, std::move(name)) {
  Attach();
}

void Image::SetPicture(RgbImage picture) {
  picture_ = std::move(picture);
  Changed(Property::Picture);
}

}  // namespace varnok
