// The desktop on Windows: the program's windows are the system's own, with no toolkit to start.
#include "platform/desktop.h"
#include "platform/win32/win32_services.h"

namespace varnok {

// Windows has one desktop, which the preview's host window is on.
void UseX11Desktop() {}

bool StartDesktop(int&, char**, std::string&) {
  InstallWin32Services();
  return true;
}

}  // namespace varnok
