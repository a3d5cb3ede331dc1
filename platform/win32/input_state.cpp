/*
 * Turns Windows' key state and mouse-message flags into the program's masks, each function ORing
 * in one bit per key or button found down; with nothing down the result is 0.
 */
#include "platform/win32/input_state.h"

#include "platform/forms/control.h"

namespace varnok {

int16_t ShiftKeysDown() {
  const struct {
    int key;
    int16_t mask;
  } keys[] = {{VK_SHIFT, kShiftMask}, {VK_CONTROL, kCtrlMask}, {VK_MENU, kAltMask}};
  int16_t down = 0;
  for (const auto& k : keys) {
    // A key is down when the high bit of GetKeyState's SHORT is set, which makes the value
    // negative.
    if (GetKeyState(k.key) < 0) down |= k.mask;
  }
  return down;
}

int16_t MouseButtonsHeld(WPARAM keyFlags) {
  const struct {
    WPARAM flag;
    int16_t mask;
  } buttons[] = {
      {MK_LBUTTON, kLeftButton}, {MK_RBUTTON, kRightButton}, {MK_MBUTTON, kMiddleButton}};
  int16_t held = 0;
  for (const auto& b : buttons) {
    if (keyFlags & b.flag) held |= b.mask;
  }
  return held;
}

int16_t MouseShift(WPARAM keyFlags) {
  int16_t shift = GetKeyState(VK_MENU) < 0 ? kAltMask : 0;
  if (keyFlags & MK_SHIFT) shift |= kShiftMask;
  if (keyFlags & MK_CONTROL) shift |= kCtrlMask;
  return shift;
}

}  // namespace varnok
