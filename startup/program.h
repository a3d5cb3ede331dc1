// What the program does with its command line, the same for the X11 and the Windows program:
// answers the options, picks the mode, starts the desktop and runs Main.
#pragma once

namespace varnok {

// A command line with no switch: X11 desktops pass none, so the program says so and ends;
// Windows passes none for "Configure", which opens the settings dialog.
enum class NoSwitch { Ends, OpensSettings };

// `argv` holds `argc` UTF-8 arguments, the program's name first; both stay valid for the life of
// the process (the toolkit keeps them). Returns the exit code.
int RunProgram(int& argc, char** argv, NoSwitch noSwitch);

}  // namespace varnok
