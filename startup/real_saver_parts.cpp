/*
 * Carries out the SaverParts steps by forwarding each one to the same-named function in the
 * setup-dialog, preview, splash or sound code, or by playing a sound. Main and the input handlers
 * call only the interface, which lets tests put recorders in its place. LoadPreview alone adds
 * work of its own: it hooks the stop signals and refuses the root window as a preview host.
 */
#include "startup/real_saver_parts.h"

#include <cstdint>
#include <cstdio>

#include "about/splash.h"
#include "common/run_state.h"
#include "platform/desktop/embedded_picture_factory.h"
#include "platform/desktop/stop_request.h"
#include "platform/system_calls.h"
#include "preview/preview.h"
#include "setup_dialog/setup_dialog.h"
#include "sound/sound_set.h"
#include "startup/end_screensaver.h"

namespace varnok {

void RealSaverParts::RunSetupDialog(uintptr_t ownerWindow) {
  varnok::RunSetupDialog(ownerWindow);
}
void RealSaverParts::LoadPreview() {
  // A settings program stops its preview with SIGTERM or SIGINT: the preview is over at once.
  OnTerminateSignal([] { TheRun().PreviewDone = true; });
  auto picture = OpenEmbeddedPicture();
  // PreviewParent is a signed 32-bit field, so this cast gives back the unsigned X11 id: a hex id
  // of 0x80000000, stored as a negative number, prints and compares as 0x80000000 again.
  const auto host = static_cast<uint32_t>(TheRun().PreviewParent);
  // The root test needs an opened picture. With no picture, the empty pointer goes on to
  // varnok::LoadPreview unchecked.
  if (picture && picture->IsRootWindow(host)) {
    std::fprintf(stderr, "varnok-saver: window 0x%x is the root window, not a preview pane.\n",
                 host);
    // Ends the process with exit code 1 after the message, before anything of the preview is
    // loaded.
    EndProcess(1);
  }
  varnok::LoadPreview(std::move(picture));
}
void RealSaverParts::LoadSplash() {
  varnok::LoadSplash(&EndScreensaverFromSplash);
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
void RealSaverParts::AdjustBackgroundVolume() {
  varnok::AdjustBackgroundVolume();
}
void RealSaverParts::PlayClink() {
  // StepVolume calls this after each volume step, so one keypad press gives one click.
  Sounds().Clink->Play(0);
}

}  // namespace varnok
