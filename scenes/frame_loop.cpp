// The frame loop: sprites advance on every second pass, every pass is presented, messages run,
// and the pass sleeps for a delay that holds it near ten to twelve passes a second.
#include "scenes/frame_loop.h"

#include "common/helpers.h"
#include "common/preferences.h"
#include "common/run_state.h"
#include "platform/ddraw/constants.h"
#include "platform/errors.h"
#include "platform/numeric.h"
#include "platform/system_calls.h"
#include "scenes/display.h"
#include "scenes/scene_api.h"
#include "scenes/scene_handlers.h"
#include "scenes/scene_table.h"
#include "scenes/scene_timer.h"
#include "sound/sound_set.h"

namespace varnok {

namespace {

int16_t* CounterOf(Counter c) {
  RunState& run = TheRun();
  switch (c) {
    case Counter::A:
      return &run.FrameA;
    case Counter::B:
      return &run.FrameB;
    case Counter::None:
      return nullptr;
  }
  return nullptr;
}

void DrawSprite(const SpriteRow& row) {
  RunState& run = TheRun();
  int16_t* counter = CounterOf(row.counter);
  if (counter && row.advances) {
    ++*counter;
    if (*counter > row.wrapAbove) *counter = row.wrapTo;
  }
  const int16_t value = counter ? *counter : 0;
  for (const CellBand& band : row.bands) {
    if (value <= band.last) {
      run.CellRow = band.row;
      run.CellColumn = static_cast<int16_t>(value - band.subtract);
      break;
    }
  }
  DisplayObjects& d = Display();
  const SurfacePtr& sheet = d.*row.sheet;
  // A scene change abandoned on a lost surface leaves the new scene's sheets unloaded: the blit
  // then fails as a call on a missing object, which ends the run with a report.
  if (!sheet) {
    RaiseError(kErrObjectNotSet,
               "sprite sheet of scene " + std::to_string(row.scene) + " is not loaded");
  }
  const ddraw::DdRect cell{run.CellColumn * row.cellWidth, run.CellRow * row.cellHeight,
                           row.cellWidth, row.cellHeight};
  const int32_t flags = ddraw::DDBLT_WAIT | (row.keyed ? ddraw::DDBLT_KEYSRC : 0);
  const ddraw::DdRect dest = InsideOf(*d.BackSurface, ScaledRect(row.x, row.y, row.w, row.h));
  if (dest.Width == 0 || dest.Height == 0) return;  // too small to show on this drawing area
  RetryWhileBusy([&] { d.BackSurface->Blt(dest, *sheet, cell, flags); });
}

void RandomCalls(int16_t scene) {
  if (scene == 1 || scene == 2) {
    if (RandInteger(1, 50) == 2) Sounds().Raven->Play(0);
  } else if (scene == 5) {
    if (RandInteger(1, 40) == 2) Sounds().Sheep1->Play(0);
    if (RandInteger(1, 80) == 2) Sounds().Raven->Play(0);
  }
}

}  // namespace

void SceneStep() {
  const int16_t scene = Prefs().CurrentScene;
  if (scene < 1 || scene > 5) return;
  for (const SpriteRow& row : SpriteTable()) {
    if (row.scene == scene) DrawSprite(row);
  }
  RandomCalls(scene);
}

void FrameTiming() {
  RunState& run = TheRun();
  ++run.FpsFrameCount;
  // Unsigned difference: right across the counter's wrap at 2^32 and its sign change at 2^31.
  const uint32_t elapsed = timeGetTime() - run.FpsLastTime;
  if (elapsed > 1000) {
    run.FramesPerSecond = ToInt32(static_cast<double>(run.FpsFrameCount) * 1000.0 / elapsed);
    run.FpsLastTime = timeGetTime();
    run.FpsFrameCount = 0;
  }
  if (run.FramesPerSecond > 99) run.FramesPerSecond = 99;
}

void PaceFrameDelay() {
  RunState& run = TheRun();
  if (run.FramesPerSecond > 12 && run.FrameDelay < 75) {
    ++run.FrameDelay;
  } else if (run.FramesPerSecond < 10 && run.FramesPerSecond > 5 && run.FrameDelay > 20) {
    --run.FrameDelay;
  }
}

bool FramePass() {
  RunState& run = TheRun();
  run.StartupRef = 7;
  ++run.FrameToggle;
  if (run.FrameToggle == 2) run.FrameToggle = 0;
  if (run.FrameToggle == 1) SceneStep();
  FrameTiming();
  run.StartupRef = 21;
  UpdatePrimary();
  DoEvents();
  PaceFrameDelay();
  Sleep(static_cast<uint32_t>(run.FrameDelay));
  if (run.QuitRequested) return false;
  SceneTimer().SetEnabled(true);
  return true;
}

}  // namespace varnok
