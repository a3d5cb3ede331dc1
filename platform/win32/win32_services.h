// The real services on Windows, on the Windows API alone.
#pragma once

#include <string>

#include "platform/services.h"

namespace varnok {

// Installs the real services into Sys().
void InstallWin32Services();

// A message box's text with the program's line breaks (a lone carriage return) as Windows
// shows them.
std::wstring MessageBoxText(const std::string& text);

}  // namespace varnok
