// SIGTERM, as a screensaver manager stops a saver: `onTerminate` runs from the event loop at the
// next chance. Should the program be in a long wait that processes no events, the process ends
// on its own after `graceMs`, so a stopped saver never stays on screen.
#pragma once

#include <functional>

namespace varnok {

void OnTerminateSignal(std::function<void()> onTerminate, int graceMs = 300);

}  // namespace varnok
