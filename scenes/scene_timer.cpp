#include "scenes/scene_timer.h"

#include "common/preferences.h"
#include "common/run_state.h"
#include "scenes/scene_api.h"

namespace varnok {

Timer& SceneTimer() {
  // Disabled until the first frame is shown.
  static Timer timer(60000, [] { SceneTimer_Timer(); });
  return timer;
}

void SceneTimer_Timer() {
  const int32_t minutes = Prefs().Settings.SceneMinutes;
  if (minutes <= 0) return;  // 0: scenes never change by time
  RunState& run = TheRun();
  ++run.SceneMinuteCount;
  if (run.SceneMinuteCount >= minutes) {
    PickAScene();
    run.SceneMinuteCount = 0;
  }
}

void DisableSceneTimer() {
  SceneTimer().SetEnabled(false);
}

}  // namespace varnok
