// The program's own window classes: registered on first use, with the arrow cursor and the
// program's icon. And the client size of any window.
#pragma once

#include "platform/geometry.h"
#include "platform/win32/win_api.h"

namespace varnok {

// Registers the class unless it is registered already. `background` is the brush that erases the
// window (nullptr: the window paints all of itself).
void RegisterWindowClass(const wchar_t* name, WNDPROC windowProc, HBRUSH background = nullptr);

// The window's client area in pixels; empty when there is no such window.
Size ClientSizeOf(HWND window);

}  // namespace varnok
