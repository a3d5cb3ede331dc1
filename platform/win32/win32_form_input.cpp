#include "platform/win32/win32_form_input.h"

#include "platform/forms/form.h"
#include "platform/forms/input.h"
#include "platform/win32/input_state.h"
#include "platform/win32/win32_forms.h"

namespace varnok {

namespace {

HWND WindowOf(const Control& c) {
  return c.Peer() != nullptr ? reinterpret_cast<HWND>(c.Peer()->NativeHandle()) : nullptr;
}

bool Key(MSG& msg, Form& form) {
  if (msg.message == WM_CHAR) {
    // The events carry the characters of the ASCII range, as on the desktop.
    if (msg.wParam >= 128) return false;
    int16_t ascii = static_cast<int16_t>(msg.wParam);
    if (ReportCharacter(form, ascii) == NativeInput::Drop) return true;
    msg.wParam = static_cast<WPARAM>(ascii);
    return false;
  }
  int16_t code = static_cast<int16_t>(msg.wParam & 0xFF);
  const int16_t shift = ShiftKeysDown();
  const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
  const NativeInput native =
      down ? ReportKeyDown(form, code, shift) : ReportKeyUp(form, code, shift);
  if (native == NativeInput::Drop) return true;
  msg.wParam = static_cast<WPARAM>(code);
  return false;
}

struct PointerMessage {
  PointerAction action;
  int16_t button;
};

bool Pointer(const MSG& msg, const PointerMessage& m, Form& form) {
  HWND formWindow = WindowOf(form);
  if (formWindow == nullptr) return false;
  // Where the pointer is in the form's client area (outside it while a button holds it).
  POINT at{static_cast<int16_t>(LOWORD(msg.lParam)), static_cast<int16_t>(HIWORD(msg.lParam))};
  MapWindowPoints(msg.hwnd, formWindow, &at, 1);
  PointerReport r;
  r.action = m.action;
  r.button = m.button;
  r.held = MouseButtonsHeld(msg.wParam);
  r.shift = MouseShift(msg.wParam);
  r.time = static_cast<uint32_t>(msg.time);
  const double scale = Win32FormsScale();
  r.x = static_cast<float>(at.x / scale);
  r.y = static_cast<float>(at.y / scale);
  // The layer holds the pointer for the control that took a press the system control never saw:
  // the form's window keeps it until every button is up, wherever the pointer goes. It lets go
  // before the layer hears of the last release, whose Click may open another window.
  if (r.held == 0 && GetCapture() == formWindow) ReleaseCapture();
  const NativeInput native = ReportPointer(form, r);
  if (native == NativeInput::Drop && m.action == PointerAction::Press) SetCapture(formWindow);
  return native == NativeInput::Drop;
}

bool IsPointer(UINT message, PointerMessage& m) {
  switch (message) {
    case WM_MOUSEMOVE:
      m = {PointerAction::Move, 0};
      return true;
    // A second press soon after the first: the layer sees a press and decides the rest.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      m = {PointerAction::Press, kLeftButton};
      return true;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      m = {PointerAction::Press, kRightButton};
      return true;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      m = {PointerAction::Press, kMiddleButton};
      return true;
    case WM_LBUTTONUP:
      m = {PointerAction::Release, kLeftButton};
      return true;
    case WM_RBUTTONUP:
      m = {PointerAction::Release, kRightButton};
      return true;
    case WM_MBUTTONUP:
      m = {PointerAction::Release, kMiddleButton};
      return true;
    default:
      return false;
  }
}

}  // namespace

bool Win32FormsTakeInput(MSG& msg) {
  const UINT m = msg.message;
  PointerMessage pointer{};
  const bool isPointer = IsPointer(m, pointer);
  const bool isKey =
      m == WM_KEYDOWN || m == WM_SYSKEYDOWN || m == WM_KEYUP || m == WM_SYSKEYUP || m == WM_CHAR;
  if (!isPointer && !isKey) return false;
  Control* c = Win32FormsControlOf(msg.hwnd);
  if (c == nullptr) return false;
  Form& form = c->OwnerForm();
  return isPointer ? Pointer(msg, pointer, form) : Key(msg, form);
}

}  // namespace varnok
