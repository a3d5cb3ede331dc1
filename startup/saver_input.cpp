// Placeholder handlers until the input rules land: any key or click ends the run.
#include "startup/saver_input.h"

#include "platform/system_calls.h"
#include "scenes/scene_api.h"
#include "startup/helpers.h"
#include "startup/run_state.h"

namespace varnok {

void SaverWindow_Load() {}
void SaverWindow_KeyDown(int16_t, int16_t) {
  EndScreensaver();
}
void SaverWindow_KeyUp(int16_t, int16_t) {}
void SaverWindow_MouseDown(int16_t, int16_t, float, float) {
  EndScreensaver();
}
void SaverWindow_MouseMove(int16_t, int16_t, float, float) {}
void SaverWindow_QueryUnload() {
  TheRun().QuitRequested = true;
}

void EndScreensaver() {
  ShowMouse();
  UnloadSaverWindow();
  EndProcess(0);
}

int16_t VirtualKeyFromQt(int qtKey, bool keypad) {
  return 0;
}

}  // namespace varnok
