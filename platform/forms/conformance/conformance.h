// One table of input cases and property changes with what each must raise, run on every forms
// backend through a driver that gives input the way that backend's users do (the test backend's
// own calls, real events of Qt's window system, the system's input queue under Windows). The
// cases know nothing of the backend they run on.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/geometry.h"

namespace varnok {

// What the window system shows of a control, read back from it (the control's own values where
// the backend has nothing of its own, as for a label drawn by its form on Windows).
struct NativeView {
  Rect rect;  // in the form's client area, program pixels
  bool visible = false;
  bool enabled = false;
  std::string text;  // caption or text
  int value = 0;     // check box or scroll bar
  bool multiLine = false;
  bool locked = false;
  bool fixedPitch = false;
};

// What the control holds, as a backend is to show it.
NativeView ControlView(const Control& c);

class InputDriver {
 public:
  virtual ~InputDriver() = default;
  // Shows the form as the active window with the keyboard, and waits until it is on screen.
  virtual void Show(Form& form) = 0;
  // The pointer at (x, y) of the form's client area, in program pixels: moved there (with the
  // buttons held that are held), a button pressed or let go there, or a quick double click of
  // the left button there.
  virtual void MoveTo(Form& form, float x, float y) = 0;
  virtual void Button(Form& form, float x, float y, int16_t button, bool down) = 0;
  virtual void DoubleClick(Form& form, float x, float y) = 0;
  // A key of the keyboard, by its code (kVkShift for Shift), to the window with the keyboard.
  virtual void Key(int16_t keyCode, bool down) = 0;
  // Characters typed on the keyboard, to the window with the keyboard.
  virtual void Type(const std::string& text) = 0;
  // Lets everything given so far reach the program.
  virtual void Settle() = 0;
  virtual NativeView Native(const Control& c) = 0;
};

// The form every case starts from, with a log of the events its controls raise.
class frmConformance : public Form {
 public:
  frmConformance();
  std::string log;

  Label lblCaption{*this, "lblCaption"};  // clicks tick chkBox, as a caption beside a box does
  Label lblPlain{*this, "lblPlain"};      // no handlers: the form sees through it
  CheckBox chkBox{*this, "chkBox"};
  HScrollBar scrlMinutes{*this, "scrlMinutes"};
  TextBox txtField{*this, "txtField"};
  PictureBox picTrack{*this, "picTrack"};
  PictureBox picThumb{picTrack, "picThumb"};
  CommandButton cmdOK{*this, "cmdOK"};
  CommandButton cmdCancel{*this, "cmdCancel"};
  CommandButton cmdOff{*this, "cmdOff"};  // disabled
};

struct ConformanceCase {
  std::string name;
  // The steps, one word each: "click:chkBox", "dblclick:lblCaption", "press:cmdOK",
  // "release:cmdOK", "press-right:picTrack", "release-right:picTrack", "move:picTrack+30+5",
  // "key:Down", "key:Shift+Tab", "type:abc", "set:<property>", ...; a control's point is its
  // middle unless "+x+y" gives one of its inner area.
  std::vector<std::string> steps;
  std::string expected;  // the log after the steps
};

const std::vector<ConformanceCase>& ConformanceCases();

// Runs one case on a new frmConformance through `driver`; returns the log.
std::string RunConformanceCase(InputDriver& driver, const ConformanceCase& c);

// For GoogleTest's names: the case's name with what a test name cannot hold replaced.
std::string ConformanceTestName(const ConformanceCase& c);
inline void PrintTo(const ConformanceCase& c, std::ostream* out) {
  *out << c.name;
}

}  // namespace varnok
