// What the user's input means, decided once for every backend. A backend reports facts only: a
// key went down or up, a character was typed, the pointer was pressed, moved or released at a
// place of a form, the window system moved the keyboard somewhere, a scroll bar's own parts were
// worked. The layer decides the rest: the focus and the tab order, what Enter, Esc, Space and the
// scroll-bar keys do, which control is under the pointer (labels and images included), which
// control holds the pointer while a button is down, Click and DblClick, and the arguments of the
// mouse events. The answer says whether the native control under the input still gets it (a
// text box takes typing, a scroll bar its own arrows) or not.
#pragma once

#include <cstdint>

#include "platform/geometry.h"

namespace varnok {

class Control;
class Form;

enum class PointerAction { Press, Move, Release };

struct PointerReport {
  PointerAction action = PointerAction::Move;
  float x = 0;  // program pixels of the form's client area
  float y = 0;
  int16_t button = 0;  // the button pressed or let go; 0 for a move
  int16_t held = 0;    // every button held once the event is over
  int16_t shift = 0;
  uint32_t time = 0;  // milliseconds on the window system's clock, for double clicks
};

enum class NativeInput {
  Drop,     // the layer took it: the native control must not see it
  Deliver,  // the native control under it still gets it
};

// Keys reach the form that has the keyboard; the layer routes them to its ActiveControl (to the
// form itself when it has none). A handler may change the key or the character, which the native
// control then gets, or set it to 0 to swallow it.
NativeInput ReportKeyDown(Form& form, int16_t& keyCode, int16_t shift);
NativeInput ReportKeyUp(Form& form, int16_t& keyCode, int16_t shift);
NativeInput ReportCharacter(Form& form, int16_t& keyAscii);
NativeInput ReportPointer(Form& form, const PointerReport& report);

// The window system gave the keyboard to `control` (a form: to the window itself, as when it is
// activated). The layer keeps its own ActiveControl and gives the keyboard back to it, or to the
// first control in tab order, and raises the form's GotFocus when there is none.
void ReportFocus(Control& control);

// The control the window system is to give the keyboard to when `form` becomes active: its
// ActiveControl while that can take it, else the first in tab order; nullptr for the form itself.
Control* FocusOnActivation(Form& form);

// Which control is under (x, y) of the form's client area: the front-most visible one, windowed
// controls in front of labels and images, and a label or image without pointer handlers seen
// through. The form itself when nothing else is there.
Control* ControlAt(Form& form, float x, float y);

// The top-left corner of `control`'s inner area in its form's client area.
struct FormPoint {
  float x = 0;
  float y = 0;
};
FormPoint InnerOrigin(const Control& control);
// Where `control` is in its form's client area, its border included.
Rect FormBounds(const Control& control);

}  // namespace varnok
