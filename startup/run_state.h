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
};

RunState& TheRun();

// Back to the state of a fresh process (tests).
void ResetRunState();

}  // namespace varnok
