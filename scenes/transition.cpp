#include "scenes/transition.h"

#include "assets/builtin_pictures.h"
#include "common/preferences.h"
#include "common/run_state.h"
#include "platform/system_calls.h"
#include "scenes/display.h"
#include "scenes/scene_api.h"
#include "sound/sound_set.h"

namespace varnok {

void TransitionPicture() {
  static const RgbImage picture = BuiltinPicture(Transition);
  Display().BackSurface->DrawPicture(picture);
  RunState& run = TheRun();
  ++run.TransitionCount;
  if (run.TransitionCount > 2) {
    run.TransitionCount = 3;
    if (Prefs().Settings.SoundEffects == 1) {
      // The picture is on the screen for the whole clunk; no messages run until it has ended.
      if (Sounds().Clunk->Play(0)) {
        UpdatePrimary();
        Sounds().Clunk->WaitForEnd();
      }
    }
  }
  UpdatePrimary();
  Sleep(2000);
}

}  // namespace varnok
