// The program's texts are UTF-8; the Windows API's wide functions take UTF-16.
#pragma once

#include <string>

#include "platform/win32/win_api.h"

namespace varnok {

std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);

// Windows' edit controls break lines at CR LF only. `before` is the character in front of
// `text`, for a text that goes on from another one.
std::string WithCrLf(const std::string& text, char before = '\0');
// CR LF back to LF.
std::string WithoutCr(const std::string& text);
// A window's text (an edit control's lines) in the program's form: UTF-8 with LF line ends.
std::string WindowText(HWND window);

}  // namespace varnok
