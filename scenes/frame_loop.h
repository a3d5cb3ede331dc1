// The parts of a frame-loop pass that are worth reaching alone.
#pragma once

namespace varnok {

// Advances the current scene's sprites and draws their cells, then the scene's random calls.
void SceneStep();
// Counts the pass and, about once a second, measures the pass rate (at most 99).
void FrameTiming();
// Moves FrameDelay 1 ms towards 10 to 12 passes per second, within 20 to 75 ms.
void PaceFrameDelay();

}  // namespace varnok
