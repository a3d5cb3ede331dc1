#include "platform/win32/win32_form_keys.h"

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/win32/input_state.h"
#include "platform/win32/win32_forms.h"

namespace varnok {

namespace {

// The keyboard's own meaning of a key pressed on the form; false when it has none there and the
// control (or the form's window) gets it.
bool KeyboardAction(Form& form, Control* focused, int16_t code, int16_t shift) {
  if ((shift & (kCtrlMask | kAltMask)) != 0) return false;
  const ControlKind kind = focused != nullptr ? focused->Kind() : ControlKind::Form;
  switch (code) {
    case VK_TAB:
      if (Control* next = form.NextInTabOrder(focused, (shift & kShiftMask) != 0)) {
        next->SetFocus();
        // A field tabbed into has its whole text marked, to be typed over.
        if (next->Kind() == ControlKind::TextBox) static_cast<TextBox*>(next)->SelectAll();
      }
      return true;
    case VK_RETURN:
      // A text box of several lines takes it as a new line.
      if (kind == ControlKind::TextBox && static_cast<TextBox*>(focused)->MultiLine()) {
        return false;
      }
      if (CommandButton* b = form.ButtonForEnter(focused)) b->RaiseClick();
      return true;
    case VK_ESCAPE:
      if (CommandButton* b = form.ButtonForEsc()) b->RaiseClick();
      return true;
    default:
      return false;
  }
}

}  // namespace

bool Win32FormsTakeKey(MSG& msg) {
  const UINT m = msg.message;
  const bool down = m == WM_KEYDOWN || m == WM_SYSKEYDOWN;
  if (!down && m != WM_KEYUP && m != WM_SYSKEYUP && m != WM_CHAR) return false;
  Control* target = Win32FormsControlOf(msg.hwnd);
  if (target == nullptr) return false;
  Form& form = target->OwnerForm();
  const bool preview = form.KeyPreview() && target != &form;

  if (m == WM_CHAR) {
    // The events carry the characters of the ASCII range, as on the desktop.
    if (msg.wParam >= 128) return false;
    int16_t ascii = static_cast<int16_t>(msg.wParam);
    if (preview) form.RaiseKeyPress(ascii);
    if (ascii != 0) target->RaiseKeyPress(ascii);
    if (ascii == 0) return true;
    msg.wParam = static_cast<WPARAM>(ascii);
    return false;
  }

  int16_t code = static_cast<int16_t>(msg.wParam & 0xFF);
  const int16_t shift = ShiftKeysDown();
  const auto raise = down ? &Control::RaiseKeyDown : &Control::RaiseKeyUp;
  if (preview) (form.*raise)(code, shift);
  if (code != 0) (target->*raise)(code, shift);
  if (code == 0) return true;
  msg.wParam = static_cast<WPARAM>(code);
  return down && KeyboardAction(form, target != &form ? target : nullptr, code, shift);
}

}  // namespace varnok
