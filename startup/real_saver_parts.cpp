#include "startup/real_saver_parts.h"

#include "about/splash.h"
#include "preview/preview.h"
#include "scenes/scene_api.h"
#include "setup_dialog/setup_dialog.h"
#include "sound/sound_set.h"

namespace varnok {

void RealSaverParts::RunSetupDialog() {
  varnok::RunSetupDialog();
}
void RealSaverParts::LoadPreview() {
  varnok::LoadPreview();
}
void RealSaverParts::LoadSplash() {
  varnok::LoadSplash();
}
void RealSaverParts::InitSurfaces() {
  varnok::InitSurfaces();
}
void RealSaverParts::ShowSplash() {
  varnok::ShowSplash();
}
void RealSaverParts::MakeSplashTopMost() {
  varnok::MakeSplashTopMost();
}
void RealSaverParts::EnableSplashTimer() {
  varnok::EnableSplashTimer();
}
void RealSaverParts::UnloadSplash() {
  varnok::UnloadSplash();
}
void RealSaverParts::SetupSounds() {
  varnok::SetupSounds();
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
