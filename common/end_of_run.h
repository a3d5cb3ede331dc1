// The one tail of every end of a run. The windows of a run live on higher floors; the wiring that
// makes them registers how each is taken down, so the tail never calls up into them.
#pragma once

#include <functional>

namespace varnok {

enum class RunWindow { Splash, SaverWindow };

// How `window` is taken down; an empty function forgets it. Registrations go with
// ResetToFreshProcess.
void OnRunWindowClose(RunWindow window, std::function<void()> close);

// Takes `window` down through its registered close; nothing when none is registered.
void CloseRunWindow(RunWindow window);

// The desktop protection released where it applies, the saver window taken down, and the process
// ended with `exitCode`.
[[noreturn]] void EndRun(int exitCode);

}  // namespace varnok
