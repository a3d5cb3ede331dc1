#include "scenes/display.h"

#include "common/run_state.h"
#include "platform/fresh_process.h"
#include "platform/numeric.h"
#include "scenes/saver_form.h"
#include "scenes/scene_timer.h"

namespace varnok {

DisplayObjects& Display() {
  // Never destroyed: when the display connection breaks, the toolkit ends the process through
  // exit(), and surfaces that let go of their server memory then would talk to a dead display.
  static auto& objects = *new DisplayObjects;
  return objects;
}

int32_t ScaleToPixels(int32_t design, float scale) {
  // Single precision, as the scales are kept, then rounded halves to even.
  const float product = static_cast<float>(design) * scale;
  return ToInt32(static_cast<double>(product));
}

ddraw::DdRect ScaledRect(int32_t x, int32_t y, int32_t w, int32_t h) {
  const RunState& run = TheRun();
  return {ScaleToPixels(x, run.ScaleX), ScaleToPixels(y, run.ScaleY), ScaleToPixels(w, run.ScaleX),
          ScaleToPixels(h, run.ScaleY)};
}

void ResetScenes() {
  Display() = DisplayObjects{};
  SceneTimer().SetEnabled(false);
  ResetSaverForm();
}

namespace {
const FreshProcessReset kReset{&ResetScenes};
}

}  // namespace varnok
