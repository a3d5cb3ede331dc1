// The run state: module-level fields that live for the whole process and that the start-up, the
// input handlers, the scenes, the sounds and the dialogs share.
#pragma once

#include <cstdint>
#include <string>

namespace varnok {

struct RunState {
  std::string LastProcCalled = "Main";  // shown in error reports
  int32_t StartupRef = 0;               // start-up progress number, shown in error reports
  bool ConfigMode = false;              // true only in the settings-dialog mode
  bool KeepOnTop = false;               // windows shown during a run are made top-most
  int16_t ScreenWidth = 0;              // drawing area, pixels
  int16_t ScreenHeight = 0;
  int16_t OffsetX = 0;  // where a forced 640 x 480 frame sits on the screen
  int16_t OffsetY = 0;
  int32_t PlatformId = 0;
  bool AboutFromDialog = false;
  bool IntroDone = false;
  bool IgnoreKeys = false;
  bool IgnoreFirstMouse = false;
  bool SceneReady = false;
  bool QuitRequested = false;
  int16_t FrameDelay = 50;  // ms slept after each frame-loop pass
  int32_t PreviewParent = 0;
  bool PreviewDone = false;

  // Scene selection.
  int16_t SceneMinuteCount = 0;  // scene-timer minutes since the last timed scene change
  int16_t TransitionCount = 0;   // transition pictures shown so far, held at 3
  float ScaleX = 0;              // ScreenWidth / 512: scene design grid to drawing-area pixels
  float ScaleY = 0;              // ScreenHeight / 384

  // Frame loop.
  int16_t FrameToggle = 0;  // passes modulo 2; sprites advance where it becomes 1
  int16_t FrameA = 0;       // animation counters of the current scene
  int16_t FrameB = 0;
  int16_t CellColumn = 0;  // sprite-sheet cell of the current pass
  int16_t CellRow = 0;
  int32_t FramesPerSecond = 0;  // last measured pass rate, at most 99
  int32_t FpsFrameCount = 0;    // passes since the last measurement
  uint32_t FpsLastTime = 0;     // timeGetTime at the last measurement
};

RunState& TheRun();

// Back to the state of a fresh process (tests).
void ResetRunState();

}  // namespace varnok
