// The standard controls of the forms layer (see control.h for how a form is written). Only the
// properties and events some form uses are here.
#pragma once

#include <string>

#include "platform/forms/control.h"

namespace varnok {

enum class Alignment { Left, Right, Center };

class Label : public Control {
 public:
  Label(Container& parent, std::string name);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string text);
  Alignment GetAlignment() const { return alignment_; }
  void SetAlignment(Alignment a);
  // Wraps onto further lines at word breaks when the caption is wider than the label.
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool on);
  // The caption's lines centred between the top and the bottom instead of at the top.
  bool CentredVertically() const { return centredVertically_; }
  void SetCentredVertically(bool on);
  // Opaque labels fill their box with the back colour; transparent ones show what is behind.
  bool Opaque() const { return opaque_; }
  void SetOpaque(bool on);
  // Sizes the label to its caption on one line (the backend measures the text).
  void AutoSize();
  // Colour of the caption while the label is disabled.
  Colour DisabledForeColor() const { return disabledFore_; }
  void SetDisabledForeColor(Colour c);

 private:
  std::string caption_;
  Alignment alignment_ = Alignment::Left;
  bool wordWrap_ = false;
  bool centredVertically_ = false;
  bool opaque_ = false;
  Colour disabledFore_ = Rgb(128, 128, 128);
};

// Value 0 unchecked, 1 checked. Setting the value raises Click when it changes.
class CheckBox : public Control {
 public:
  CheckBox(Container& parent, std::string name);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string text);
  int16_t Value() const { return value_; }
  void SetValue(int16_t v);

  // Backend side: the user ticked or cleared the box.
  void UserSetsValue(int16_t v) { SetValue(v); }

 private:
  std::string caption_;
  int16_t value_ = 0;
};

// Default: Enter presses it wherever the focus is (unless on another button). Cancel: Esc
// presses it.
class CommandButton : public Control {
 public:
  CommandButton(Container& parent, std::string name);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string text);
  bool Default() const { return default_; }
  void SetDefault(bool on);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool on);

 private:
  std::string caption_;
  bool default_ = false;
  bool cancel_ = false;
};

// What the user asked of a scroll bar with its own parts (the arrows, the track, the thumb).
enum class ScrollAction {
  SmallLess,  // the left arrow
  SmallMore,  // the right arrow
  LargeLess,  // the track left of the thumb
  LargeMore,  // the track right of the thumb
  ToMin,
  ToMax,
  Track,  // the thumb dragged to a value
};

// Setting the value (held to Min..Max) raises Change when it changes; so does a user's scroll.
// With the focus, Left and Up move it one SmallChange down, Right and Down one up, Page Up and
// Page Down one LargeChange, Home and End to the ends (platform/forms/input.cpp).
class HScrollBar : public Control {
 public:
  HScrollBar(Container& parent, std::string name);
  int Min() const { return min_; }
  void SetMin(int v);
  int Max() const { return max_; }
  void SetMax(int v);
  int SmallChange() const { return small_; }
  void SetSmallChange(int v);
  int LargeChange() const { return large_; }
  void SetLargeChange(int v);
  int Value() const { return value_; }
  void SetValue(int v);
  std::function<void()> OnChange;

  // The user scrolled; `track` is the value the thumb was dragged to (Track only).
  void UserScrolls(ScrollAction action, int track = 0);

 private:
  int min_ = 0;
  int max_ = 32767;
  int small_ = 1;
  int large_ = 1;
  int value_ = 0;
};

// A text box. With a password character it shows only that character for each one typed, and
// its text cannot be copied out. Setting the text raises Change when it changes.
class TextBox : public Control {
 public:
  TextBox(Container& parent, std::string name);
  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  char PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(char c);  // 0 shows the text
  // The most characters the user can type in; 0 is no limit.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int n);
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool on);
  // The user can read and select the text but not change it.
  bool Locked() const { return locked_; }
  void SetLocked(bool on);
  // Selection in characters; SelectAll marks the whole text (as a field does when tabbed into).
  // A new text starts with nothing selected.
  void SelectAll();
  int SelStart() const { return selStart_; }
  int SelLength() const { return selLength_; }
  // Adds `more` at the end of the text, as a long text is loaded a piece at a time: the backend
  // lays out only what was added. Raises Change.
  void AppendText(const std::string& more);
  // Bytes added by the last AppendText (backend side).
  size_t Appended() const { return appended_; }
  std::function<void()> OnChange;

  // Backend side: the user changed the text (the length limit already applied).
  void UserSetsText(std::string text);

 private:
  std::string text_;
  char passwordChar_ = 0;
  int maxLength_ = 0;
  bool multiLine_ = false;
  bool locked_ = false;
  size_t appended_ = 0;
  int selStart_ = 0;
  int selLength_ = 0;
};

// A box that keeps its drawing in a picture of its own, so what is drawn survives repaints.
// Drawing goes in the fore colour; coordinates are pixels of the inner area. The backend only
// shows Rendered().
class PictureBox : public Container {
 public:
  PictureBox(Container& parent, std::string name);
  // A one-pixel line around the box in the dark shadow colour; the inner area shrinks by a pixel
  // on each side.
  bool Bordered() const { return border_; }
  void SetBorder(bool single);
  int BorderWidth() const override { return border_ ? 1 : 0; }
  // Clears the drawing to the back colour (as setting the back colour does); printing starts
  // at the top left again.
  void Cls();
  // Prints `text` in the fore colour and the font, starting at the print position; the next
  // print starts on the line below. The backend draws the letters.
  void Print(const std::string& text);
  void Line(int x1, int y1, int x2, int y2);  // the end point left out
  void Box(int x1, int y1, int x2, int y2, bool filled);
  void SetBackColor(Colour c) override;
  // A picture stretched into the inner area's rectangle.
  void PaintPicture(const RgbImage& picture, int x, int y, int w, int h);
  // Brings the box in front of its siblings.
  void ZOrderFront();
  // The kept drawing, one pixel per inner pixel.
  const RgbImage& Drawing() const { return drawing_; }
  // The whole box as shown: border, drawing, and a veil of the back colour while disabled.
  RgbImage Rendered() const;

 private:
  void GeometryChanged() override;
  void FitDrawing();
  bool border_ = false;
  RgbImage drawing_;
  int currentX_ = 0;  // the print position (CurrentX, CurrentY)
  int currentY_ = 0;
};

// A picture shown at its own size in the control's top-left corner.
class Image : public Control {
 public:
  Image(Container& parent, std::string name);
  const RgbImage& Picture() const { return picture_; }
  void SetPicture(RgbImage picture);

 private:
  RgbImage picture_;
};

}  // namespace varnok
