/*
 * Registers the program's window classes once, under the running executable's module, and measures
 * client areas through GetClientRect.
 */
#include "platform/win32/window_class.h"

namespace varnok {

void RegisterWindowClass(const wchar_t* name, WNDPROC windowProc, HBRUSH background) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // An existing class ends here, so repeated calls register nothing.
  if (GetClassInfoExW(instance, name, &wc)) return;
  wc.cbSize = sizeof wc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));  // the program's icon, where it has one
  wc.hbrBackground = background;
  wc.lpfnWndProc = windowProc;
  wc.lpszClassName = name;
  RegisterClassExW(&wc);
}

Size ClientSizeOf(HWND window) {
  RECT r{};
  // Null or failed lookups give an empty Size.
  if (!window || !GetClientRect(window, &r)) return {};
  return {r.right - r.left, r.bottom - r.top};
}

}  // namespace varnok
