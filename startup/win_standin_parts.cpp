// STAND-IN, Windows only, until the scene engine is free of Qt and the Windows saver window and
// preview picture exist: the settings dialog is the real one; a saver run reports that it cannot
// draw, and the preview is over at once. Replaced by real_saver_parts.cpp when those land.
#include "about/splash.h"
#include "platform/errors.h"
#include "preview/preview.h"
#include "setup_dialog/setup_dialog.h"
#include "sound/sound_set.h"
#include "startup/end_screensaver.h"
#include "startup/real_saver_parts.h"

namespace varnok {

namespace {

[[noreturn]] void NoScenes() {
  RaiseError(kErrObjectNotLoaded, "the scene engine is not in the Windows build yet");
}

}  // namespace

RealSaverParts::RealSaverParts() = default;

void RealSaverParts::RunSetupDialog() {
  varnok::RunSetupDialog();
}
void RealSaverParts::LoadPreview() {
  varnok::LoadPreview(nullptr);
}
void RealSaverParts::LoadSplash() {
  varnok::LoadSplash(&EndScreensaverFromSplash);
}
void RealSaverParts::InitSurfaces() {
  NoScenes();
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
  NoScenes();
}
void RealSaverParts::MakeSaverTopMost() {}
void RealSaverParts::PickAScene() {
  NoScenes();
}
void RealSaverParts::AdjustBackgroundVolume() {
  varnok::AdjustBackgroundVolume();
}
void RealSaverParts::PlayClink() {}
bool RealSaverParts::FramePass() {
  NoScenes();
}
void RealSaverParts::RestoreAll() {}
void RealSaverParts::DisableSceneTimer() {}
void RealSaverParts::UnloadSaverWindow() {}

}  // namespace varnok
