// One frame-loop pass of the real data set's busiest scenes at three screen sizes: the sprite
// blits (every second pass), the pass-rate measurement and the present of what changed, onto a
// window in memory. Sleeping and message processing run in virtual time and cost nothing here.
#include <benchmark/benchmark.h>

#include "common/preferences.h"
#include "common/run_state.h"
#include "platform/ddraw/diagnostics.h"
#include "platform/fresh_process.h"
#include "platform/testing/fake_platform.h"
#include "scenes/display.h"
#include "scenes/scene_api.h"
#include "scenes/tests/scene_doubles.h"

namespace varnok {
namespace {

void BM_FramePass(benchmark::State& state) {
  FakePlatform fp;
  fp.screen.width = static_cast<int>(state.range(0));
  fp.screen.height = static_cast<int>(state.range(1));
  ResetToFreshProcess();
  HandInSceneDoubles();
  Prefs().InstallPath = VARNOK_DATA_DIR "/";
  RunState& run = TheRun();
  run.ScreenWidth = static_cast<int16_t>(fp.screen.width);
  run.ScreenHeight = static_cast<int16_t>(fp.screen.height);
  run.FrameDelay = 50;
  InitSurfaces();
  Prefs().CurrentScene = static_cast<int16_t>(state.range(2) - 1);
  PickAScene();
  for (auto _ : state) {
    if (!FramePass()) state.SkipWithError("the loop stopped");
  }
  state.counters["presents"] = benchmark::Counter(
      static_cast<double>(Doubles().form->window.presents), benchmark::Counter::kAvgIterations);
  ResetToFreshProcess();
}

// Scene 1 (one small sprite) and scene 5 (the two largest).
BENCHMARK(BM_FramePass)
    ->ArgNames({"w", "h", "scene"})
    ->Args({640, 480, 1})
    ->Args({640, 480, 5})
    ->Args({1920, 1080, 1})
    ->Args({1920, 1080, 5})
    ->Args({3840, 2160, 1})
    ->Args({3840, 2160, 5});

}  // namespace
}  // namespace varnok

BENCHMARK_MAIN();
