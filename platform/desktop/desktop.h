// Starting the desktop the program's windows live on: the connection to the window system, the
// toolkit, and the real services of Sys().
#pragma once

#include <cstdio>
#include <string>

namespace varnok {

// Asks for X11, also in a Wayland session: the preview and a hosted run enter windows of other
// programs, which only X11 allows. Call before StartDesktop.
void UseX11Desktop();

// Writes lines for the terminal (help, the version, a refused option, a warning) to `stream`,
// stdout or stderr. A Windows program of the windows subsystem has no standard output of its own
// when a console starts it: the lines go to that console, when there is one.
void WriteToTerminal(std::FILE* stream, const std::string& text);

// Connects to the desktop and installs the real services. On failure `why` holds one line for
// standard error, and the program ends with exit code 2.
bool StartDesktop(int& argc, char** argv, std::string& why);

}  // namespace varnok
