#include "startup/real_saver_parts.h"

#include <cstdint>
#include <cstdio>

#include "about/splash.h"
#include "common/run_state.h"
#include "platform/embedded_picture_factory.h"
#include "platform/stop_request.h"
#include "platform/system_calls.h"
#include "preview/preview.h"
#include "scenes/saver_form.h"
#include "scenes/scene_api.h"
#include "scenes/screen_saver_window.h"
#include "setup_dialog/setup_dialog.h"
#include "sound/sound_set.h"
#include "startup/end_screensaver.h"
#include "startup/saver_input.h"

namespace varnok {

RealSaverParts::RealSaverParts() {
  SetSaverFormFactory([] { return std::make_unique<ScreenSaverWindow>(); });
  HandSaverWindowInput({&SaverWindow_Load, &SaverWindow_KeyDown, &SaverWindow_KeyUp,
                        &SaverWindow_MouseDown, &SaverWindow_MouseMove});
}

void RealSaverParts::RunSetupDialog() {
  varnok::RunSetupDialog();
}
void RealSaverParts::LoadPreview() {
  // A settings program stops its preview with SIGTERM or SIGINT: the preview is over at once.
  OnTerminateSignal([] { TheRun().PreviewDone = true; });
  auto picture = OpenEmbeddedPicture();
  const auto host = static_cast<uint32_t>(TheRun().PreviewParent);
  if (picture && picture->IsRootWindow(host)) {
    std::fprintf(stderr, "varnok-saver: window 0x%x is the root window, not a preview pane.\n",
                 host);
    EndProcess(1);
  }
  varnok::LoadPreview(std::move(picture));
}
void RealSaverParts::LoadSplash() {
  varnok::LoadSplash(&EndScreensaverFromSplash);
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
void RealSaverParts::AdjustBackgroundVolume() {
  varnok::AdjustBackgroundVolume();
}
void RealSaverParts::PlayClink() {
  Sounds().Clink->Play(0);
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
