// A request from outside to stop the program, other than through its windows: on a Unix desktop
// SIGTERM, as a screensaver manager stops a saver, and SIGINT (Ctrl+C in a terminal, or a
// settings program stopping a preview). `onTerminate` runs from the event loop at the next
// chance. Should the program be in a long wait that processes no events, the process ends on its
// own after `graceMs`, so a stopped saver never stays on screen, nor goes on sounding for long
// (the longest such wait is a sound played to its end, about a second).
// Windows stops a saver and a preview through their windows only, so there it does nothing.
#pragma once

#include <functional>

namespace varnok {

void OnTerminateSignal(std::function<void()> onTerminate, int graceMs = 150);

}  // namespace varnok
