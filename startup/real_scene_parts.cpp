// The saver run's steps on the scene engine and the desktop saver window.
#include "scenes/saver_form.h"
#include "scenes/scene_api.h"
#include "scenes/screen_saver_window.h"
#include "startup/real_saver_parts.h"
#include "startup/saver_input.h"

namespace varnok {

// Building the parts has side effects. It installs the factory that makes each saver window as a
// ScreenSaverWindow, and it hands the saver window the five saver_input handlers. Both are set
// before Main starts.
RealSaverParts::RealSaverParts() {
  SetSaverFormFactory([] { return std::make_unique<ScreenSaverWindow>(); });
  HandSaverWindowInput({&SaverWindow_Load, &SaverWindow_KeyDown, &SaverWindow_KeyUp,
                        &SaverWindow_MouseDown, &SaverWindow_MouseMove});
}

void RealSaverParts::InitSurfaces() {
  varnok::InitSurfaces();
}
void RealSaverParts::UpdatePrimary() {
  varnok::UpdatePrimary();
}
void RealSaverParts::MakeSaverTopMost() {
  varnok::MakeSaverTopMost();
}
void RealSaverParts::PickAScene() {
  varnok::PickAScene();
}
// When this returns false, SaverRunFromStep4 unloads the saver window and ends the process with
// code 0.
bool RealSaverParts::FramePass() {
  return varnok::FramePass();
}
void RealSaverParts::RestoreAll() {
  varnok::RestoreAll();
}
void RealSaverParts::DisableSceneTimer() {
  varnok::DisableSceneTimer();
}
void RealSaverParts::UnloadSaverWindow() {
  varnok::UnloadSaverWindow();
}

}  // namespace varnok
