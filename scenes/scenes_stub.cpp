// Placeholder until the scene engine lands: a run with no drawing that still ends cleanly.
#include "platform/system_calls.h"
#include "scenes/scene_api.h"
#include "startup/run_state.h"

namespace varnok {

void InitSurfaces() {}
void RestoreAll() {}
void PickAScene() {
  TheRun().SceneReady = true;
}
void UpdatePrimary() {}
bool FramePass() {
  DoEvents();
  Sleep(TheRun().FrameDelay);
  return !TheRun().QuitRequested;
}
void DisableSceneTimer() {}
void MakeSaverTopMost() {}
void UnloadSaverWindow() {
  TheRun().QuitRequested = true;
}

}  // namespace varnok
