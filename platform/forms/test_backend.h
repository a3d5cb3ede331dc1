// The test backend: shows nothing and needs no display. Tests drive the controls as a user
// would (clicks, mouse events, keys, typing) and read the state back from the controls
// themselves. Input goes through the same rules as on a desktop: a hidden or disabled control
// takes none, Tab follows the tab order, Enter presses the default button and Esc the cancel
// button, the arrow keys move a focused scroll bar, Space ticks a focused check box.
//
// Installed for its lifetime; use it beside a FakePlatform, whose virtual pump runs the modal
// loops (input for a modal form is scheduled with VirtualPump::At, like other window messages).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

namespace varnok {

// Windows key codes the test backend acts on.
inline constexpr int16_t kVkBack = 0x08;
inline constexpr int16_t kVkTab = 0x09;
inline constexpr int16_t kVkReturn = 0x0D;
inline constexpr int16_t kVkEscape = 0x1B;
inline constexpr int16_t kVkSpace = 0x20;
inline constexpr int16_t kVkPrior = 0x21;
inline constexpr int16_t kVkNext = 0x22;
inline constexpr int16_t kVkEnd = 0x23;
inline constexpr int16_t kVkHome = 0x24;
inline constexpr int16_t kVkLeft = 0x25;
inline constexpr int16_t kVkUp = 0x26;
inline constexpr int16_t kVkRight = 0x27;
inline constexpr int16_t kVkDown = 0x28;

class TestForms : public FormsBackend {
 public:
  TestForms();
  ~TestForms() override;
  TestForms(const TestForms&) = delete;
  TestForms& operator=(const TestForms&) = delete;

  std::unique_ptr<ControlPeer> CreatePeer(Control& control) override;
  // Every character 6 pixels wide at 8.25 points (7 bold), 13 high; scaled with the point size
  // and the stretch.
  Size TextSize(const Font& font, const std::string& text) override;
  // Each character but a space as a box of its cell less a pixel to the right and below.
  void DrawText(RgbImage& to, int x, int y, const Font& font, Colour colour,
                const std::string& text) override;
  Colour GetSystemColour(SystemColour which) override;
  Rect ScreenArea() override { return screen; }
  void SetWaitCursor(bool on) override { waitCursor = on; }

  // A left click (press and release) over the control: a button's Click, a check box ticked or
  // cleared, a label's Click. Ignored when the control is not Reachable().
  void Click(Control& c);
  // Mouse events at (x, y) of the control's inner area with `buttons` held.
  void MouseDown(Control& c, int16_t buttons, float x, float y, int16_t shift = 0);
  void MouseMove(Control& c, int16_t buttons, float x, float y, int16_t shift = 0);
  void MouseUp(Control& c, int16_t buttons, float x, float y, int16_t shift = 0);
  // A key pressed and released on the active form; printable keys also type their character.
  void PressKey(int16_t keyCode, int16_t shift = 0);
  // Characters typed into the focused control, one KeyPress each.
  void Type(const std::string& text);
  // The window system asks the form to close.
  void RequestClose(Form& f);

  // The forms shown now, in the order they were shown; the last is the active one.
  std::vector<Form*> ShownForms() const;
  Form* ActiveForm() const;
  // The shown form with this control name, or nullptr.
  Form* FindForm(const std::string& name) const;
  // The control with the focus on the active form, or nullptr.
  Control* Focused() const;

  Rect screen{0, 0, 1024, 768};
  // The system colours, the classic scheme's unless a test sets others.
  std::map<SystemColour, Colour> systemColours{{SystemColour::ButtonFace, Rgb(192, 192, 192)},
                                               {SystemColour::Highlight3D, Rgb(255, 255, 255)},
                                               {SystemColour::ButtonShadow, Rgb(128, 128, 128)},
                                               {SystemColour::DarkShadow3D, Rgb(64, 64, 64)}};
  // Frame the window system adds to forms with a caption bar: each side, and the caption bar.
  int frameSide = 4;
  int captionBar = 23;
  bool waitCursor = false;
  // What happened, in order: "show frmX", "hide frmX", "activate frmX", "focus cmdOK".
  std::vector<std::string> log;

 private:
  class Peer;
  friend class Peer;
  void Focus(Control* c);
  void FormShown(Form& f, bool shown);
  void Forget(Control& c);
  void MoveFocus(Form& f, int step);
  // The keyboard's own meaning of a key on the form; false when the key has none there.
  bool KeyboardAction(Form& f, Control* focused, int16_t keyCode, int16_t shift);

  std::vector<Form*> shown_;
  std::map<Form*, Control*> focus_;  // the focused control of each form
  FormsBackend* saved_ = nullptr;
};

}  // namespace varnok
