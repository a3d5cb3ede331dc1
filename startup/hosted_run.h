// A run inside a window that a screensaver daemon made (--window-id, --root).
#pragma once

#include "startup/command_line.h"

namespace varnok {

// Before the toolkit starts: a window of another program can only be entered through X11, also
// in a Wayland session; and the audio server is found in the login's runtime folder when a
// daemon left XDG_RUNTIME_DIR out.
void PrepareHostedRun(const StartOptions& options);

// The saver run drawn into the daemon's window until the window goes or a stop signal comes.
// Returns only when the run cannot start (no such window): the exit code.
int RunHosted(const StartOptions& options);

}  // namespace varnok
