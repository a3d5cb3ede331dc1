#pragma once

#include <string>

namespace varnok {

// Whether a windowing system can be reached before Qt is started. On failure `why` says what is
// missing. On success the check's own X connection is kept open until DisplayCheckDone(): on an
// X server with no other client, closing it would reset the server just as Qt connects, and Qt's
// connection would fail.
bool DisplayReachable(std::string& why);
// Call once Qt has connected.
void DisplayCheckDone();

// Qt ends the process with a fatal message, and a core dump, when it cannot start its platform
// (a Wayland session without Qt's Wayland plugin, an X server that went away). From here until
// ToolkitStarted(), such a message instead ends the process with exit code 2 and the same
// "needs a graphical desktop" line as a missing display.
void GuardToolkitStart();
void ToolkitStarted();

}  // namespace varnok
