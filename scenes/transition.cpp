#include "scenes/transition.h"

#include "assets/builtin_pictures.h"
#include "platform/system_calls.h"
#include "scenes/display.h"
#include "scenes/scene_api.h"
#include "settings/settings.h"
#include "sound/sound_set.h"
#include "startup/run_state.h"

namespace varnok {

void TransitionPicture() {
  static const QImage picture = BuiltinPicture(Transition);
  Display().BackSurface->DrawPicture(picture);
  RunState& run = TheRun();
  ++run.TransitionCount;
  if (run.TransitionCount > 2) {
    run.TransitionCount = 3;
    // The sound presents the frame itself before it waits for its end.
    if (Prefs().Settings.SoundEffects == 1) SndClunk.Play(0, 1);
  }
  UpdatePrimary();
  Sleep(2000);
}

}  // namespace varnok
