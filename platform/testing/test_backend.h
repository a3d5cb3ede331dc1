// The test backend: shows nothing and needs no display. Tests give input as a user would (clicks
// where a control is, mouse buttons, keys, typing); the backend reports it to the layer as raw
// facts like any other backend (platform/forms/input.h), so the layer's rules decide what it
// means, and plays the part of the native controls only where the layer lets one have the input
// (typing into a text box). Tests read the state back from the controls themselves.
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
#include "platform/forms/input.h"
#include "platform/input_codes.h"

namespace varnok {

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
  Colour GetSystemColour(SystemColour which) override;
  Rect ScreenArea() override { return screen; }
  void SetWaitCursor(bool on) override { waitCursor = on; }
  uint32_t DoubleClickTime() override { return 500; }

  // A left click (press and release) in the middle of where the control is on its form; what it
  // hits is the layer's answer (a hidden control is not there, a disabled one takes it).
  void Click(Control& c);
  // Two left clicks there, quickly.
  void DoubleClick(Control& c);
  // A left click at (x, y) of the form's client area; two of them, quickly.
  void ClickAt(Form& f, float x, float y);
  void DoubleClickAt(Form& f, float x, float y);
  // The pointer at (x, y) of `c`'s inner area. MouseDown presses the buttons of `buttons` (the
  // left one last, so that it goes down with the others held), MouseUp lets go of those of
  // `buttons`, MouseMove moves with `buttons` held.
  void MouseDown(Control& c, int16_t buttons, float x, float y, int16_t shift = 0);
  void MouseMove(Control& c, int16_t buttons, float x, float y, int16_t shift = 0);
  void MouseUp(Control& c, int16_t buttons, float x, float y, int16_t shift = 0);
  // A key pressed and released on the active form; printable keys also type their character.
  void PressKey(int16_t keyCode, int16_t shift = 0);
  void KeyDown(int16_t keyCode, int16_t shift = 0);
  void KeyUp(int16_t keyCode, int16_t shift = 0);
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
  // The window system's clock for the pointer, in milliseconds; each click moves it on a second.
  uint32_t clock = 0;

 private:
  class Peer;
  friend class Peer;
  void FormShown(Form& f, bool shown);
  void Forget(Control& c);
  // The form takes pointer input now: shown, and no modal form shown after it.
  bool TakesPointer(Form& f) const;
  void Pointer(Control& c, PointerAction action, int16_t button, float x, float y, int16_t shift);

  std::vector<Form*> shown_;
  int16_t held_ = 0;
  FormsBackend* saved_ = nullptr;

 protected:
  void DrawTextOn(RgbImage& to, int x, int y, const Font& font, Colour colour,
                  const std::string& text) override;
};

}  // namespace varnok
