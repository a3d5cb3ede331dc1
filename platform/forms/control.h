// The forms layer: forms and their controls with the properties the program sets and the events
// it handles, free of any window system. A backend (platform/qt, a Win32 one, or the test
// backend) makes a peer for each control and shows it; the control keeps every property, so
// what the program reads back never depends on the backend.
//
// A form is written as a class derived from Form whose controls are members, declared parent
// before child, each constructed with its container and its control name:
//
//   class frmExample : public Form {
//    public:
//     frmExample() : Form("frmExample") {            // Form_Load
//       SetCaption("Example");
//       SetClientSize(200, 80);
//       cmdOK.Move(60, 40, 65, 21);
//       cmdOK.SetCaption("OK");
//       cmdOK.SetDefault(true);
//       cmdOK.OnClick = [this] { cmdOK_Click(); };
//     }
//     void cmdOK_Click() { Unload(); }
//     CommandButton cmdOK{*this, "cmdOK"};
//   };
//
// Timers are platform/timer.h's Timer, a member of the form like its controls.
//
// Setting a check box's or a scroll bar's value in code raises its Click or Change event, exactly
// as a user action does. Sizes and positions are pixels; a child's position is in its container's
// inner area (inside any border).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/image/rgb_image.h"
#include "platform/input_codes.h"

namespace varnok {

class Container;
class ControlPeer;
class Form;

struct Font {
  std::string name = "MS Sans Serif";
  double size = 8.25;  // points
  bool bold = false;
  int stretch = 100;  // per cent of the normal width; a caption that must fit is condensed
  // Every character as wide as the next (a text laid out in columns); where the family asked
  // for is missing, the system's own fixed-pitch font stands in.
  bool fixedPitch = false;
  bool operator==(const Font&) const = default;
};

enum class ControlKind {
  Form,
  Label,
  CheckBox,
  CommandButton,
  HScrollBar,
  TextBox,
  PictureBox,
  Image
};

// What changed on a control; the peer reads the new state from the control itself.
enum class Property {
  Geometry,  // position or size
  Visible,
  Enabled,
  Caption,  // caption or text
  Font,
  Colours,   // fore or back colour
  Value,     // value, a scroll bar's range and steps, or a text box's whole text selected
  Look,      // alignment, border, word wrap, back style, password character, length limit, ...
  Picture,   // the drawing, picture or icon
  TabOrder,  // tab index or tab stop, on any control of the form
  Buttons,   // default or cancel button
  ZOrder,    // brought in front of its siblings
  Window,    // a form's caption bar, border, top-most or owner
  Appended,  // text added at the end of a text box (TextBox::Appended says how much)
  Pressed,   // a button or check box shown pressed in (or no longer) while the user holds it
  Focus,     // the control took the keyboard or gave it up (its focus mark)
};

class Control {
 public:
  // Registers with `parent` (none for a form) and gets its peer from the installed backend.
  Control(ControlKind kind, Container* parent, std::string name);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  ControlKind Kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  Container* Parent() const { return parent_; }
  // The form this control is on (itself for a form).
  Form& OwnerForm();

  int Left() const { return rect_.left; }
  int Top() const { return rect_.top; }
  int Width() const { return rect_.width; }
  int Height() const { return rect_.height; }
  Rect Bounds() const { return rect_; }
  void Move(int left, int top);
  void Move(int left, int top, int width, int height);
  void Resize(int width, int height);

  bool Visible() const { return visible_; }
  void SetVisible(bool on);
  bool Enabled() const { return enabled_; }
  // A disabled control takes no input; the ones it holds take none either.
  void SetEnabled(bool on);
  // Visible and enabled, and so is every container up to its form.
  bool Reachable() const;

  // A control takes its container's font when made, and follows the container's later changes
  // until it is given a font of its own.
  const Font& GetFont() const { return font_; }
  void SetFont(const Font& f);
  Colour ForeColor() const { return fore_; }
  void SetForeColor(Colour c);
  Colour BackColor() const { return back_; }
  virtual void SetBackColor(Colour c);

  // The Tab key visits the controls that can take the focus in TabIndex order; new controls get
  // the next index of their form.
  int TabIndex() const { return tabIndex_; }
  void SetTabIndex(int i);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool on);
  // Check boxes, buttons, scroll bars and text boxes take the focus; labels, images and picture
  // boxes do not, unless a picture box is made to (an owner-drawn control that takes keys).
  bool CanTakeFocus() const;
  void SetTakesFocus(bool on);
  // Gives this control the keyboard (the form's ActiveControl); the window system follows when
  // the form is the active window.
  void SetFocus();
  // The control is its form's ActiveControl.
  bool HasFocus() const;
  // Held down by the user (a button or check box under the left button or Space).
  bool Pressed() const { return pressed_; }

  // Events. Buttons and shift as platform/input_codes.h; x, y in pixels of the control's inner
  // area. MouseDown's button is every button held once the press is made (a left press with the
  // right button held is 3), MouseMove's every button held, MouseUp's the button let go. A second
  // left press soon after a click on a label, image, picture box or form raises DblClick in place
  // of its MouseDown, and its release no Click; buttons and check boxes take it as another click.
  std::function<void()> OnClick;
  std::function<void()> OnDblClick;
  std::function<void()> OnGotFocus;
  std::function<void()> OnLostFocus;
  std::function<void(int16_t button, int16_t shift, float x, float y)> OnMouseDown;
  std::function<void(int16_t button, int16_t shift, float x, float y)> OnMouseMove;
  std::function<void(int16_t button, int16_t shift, float x, float y)> OnMouseUp;
  // Windows key codes; a handler that sets the code to 0 swallows the key.
  std::function<void(int16_t& keyCode, int16_t shift)> OnKeyDown;
  std::function<void(int16_t& keyCode, int16_t shift)> OnKeyUp;
  // The character typed; a handler that sets it to 0 swallows it.
  std::function<void(int16_t& keyAscii)> OnKeyPress;

  // The peer; platform/forms/input.h turns what a backend reports into the events below.
  ControlPeer* Peer() const { return peer_.get(); }
  void RaiseClick();
  void RaiseDblClick();
  void RaiseGotFocus();
  void RaiseLostFocus();
  void RaiseMouseDown(int16_t button, int16_t shift, float x, float y);
  void RaiseMouseMove(int16_t button, int16_t shift, float x, float y);
  void RaiseMouseUp(int16_t button, int16_t shift, float x, float y);
  void RaiseKeyDown(int16_t& keyCode, int16_t shift);
  void RaiseKeyUp(int16_t& keyCode, int16_t shift);
  void RaiseKeyPress(int16_t& keyAscii);
  // Layer side: shown pressed in or not.
  void SetPressed(bool on);
  // Layer side: tells the peer the focus mark changed.
  void FocusChanged() { Changed(Property::Focus); }

 protected:
  // Tells the peer; a form's controls are told of tab order changes through the form.
  void Changed(Property what);
  // Makes the peer; called by every concrete control's constructor once it is complete.
  void Attach();
  // After a move or a resize, before the peer hears of it.
  virtual void GeometryChanged() {}

 private:
  void TakeFont(const Font& f, bool own);

  ControlKind kind_;
  Container* parent_;
  std::string name_;
  Rect rect_;
  bool visible_ = true;
  bool enabled_ = true;
  Font font_;
  bool ownFont_ = false;
  Colour fore_ = 0;
  Colour back_;  // the system's button face
  int tabIndex_ = 0;
  bool tabStop_ = true;
  bool takesFocus_ = false;  // a picture box made to take the keyboard
  bool pressed_ = false;
  std::unique_ptr<ControlPeer> peer_;
};

// A control that holds others: a form or a picture box.
class Container : public Control {
 public:
  using Control::Control;
  const std::vector<Control*>& Children() const { return children_; }
  // Searches the children and their children by control name.
  Control* Find(const std::string& name) const;
  // Width of the border around the inner area, in pixels (0 without a border).
  virtual int BorderWidth() const { return 0; }
  // Puts `child` in front of its siblings (last in Children(), which runs back to front).
  void BringToFront(Control& child);
  int ScaleWidth() const { return Width() - 2 * BorderWidth(); }
  int ScaleHeight() const { return Height() - 2 * BorderWidth(); }

 private:
  friend class Control;
  std::vector<Control*> children_;
};

}  // namespace varnok
