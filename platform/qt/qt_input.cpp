/*
 * Maps Qt's mouse-button and modifier flags to the program's bit sets by testing each flag in
 * turn.
 */
#include "platform/qt/qt_input.h"

#include "platform/forms/control.h"

namespace varnok {

int16_t ButtonsOf(Qt::MouseButtons buttons) {
  int16_t held = 0;
  // Any other button, such as back or forward, adds no bit.
  if (buttons & Qt::LeftButton) held |= kLeftButton;
  if (buttons & Qt::RightButton) held |= kRightButton;
  if (buttons & Qt::MiddleButton) held |= kMiddleButton;
  return held;
}

int16_t ShiftOf(Qt::KeyboardModifiers modifiers) {
  int16_t shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= kShiftMask;
  if (modifiers & Qt::ControlModifier) shift |= kCtrlMask;
  if (modifiers & Qt::AltModifier) shift |= kAltMask;
  return shift;
}

}  // namespace varnok
