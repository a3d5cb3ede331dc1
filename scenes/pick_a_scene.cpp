// Changing scenes: leave the old one, pick the next, show the transition picture, load the new
// sheets and backdrop, and reveal the backdrop strip by strip from the bottom.
#include <string>

#include "common/helpers.h"
#include "common/preferences.h"
#include "common/run_state.h"
#include "platform/ddraw/constants.h"
#include "platform/files/install_files.h"
#include "platform/image/bitmap_file.h"
#include "platform/system_calls.h"
#include "scenes/display.h"
#include "scenes/scene_api.h"
#include "scenes/scene_handlers.h"
#include "scenes/scene_table.h"
#include "scenes/scene_timer.h"
#include "scenes/transition.h"
#include "sound/sound_set.h"

namespace varnok {

namespace {

bool BackgroundNoise() {
  return Prefs().Settings.BackgroundNoise == 1;
}

RgbImage LoadPicture(const std::string& name) {
  return LoadBitmapFile(ResolveInstallFile(Prefs().InstallPath + name));
}

SurfacePtr SurfaceFromPicture(const RgbImage& picture) {
  SurfacePtr surface;
  RetryWhileBusy([&] { surface = Display().DisplayDevice->CreateSurfaceFromPicture(picture); });
  return surface;
}

void LeaveScene(int16_t scene) {
  if (scene < 1 || scene > 5) return;
  const SceneEntry& entry = SceneTableEntry(scene);
  Display().*entry.sheetA = nullptr;
  if (entry.sheetB) Display().*entry.sheetB = nullptr;
  if (BackgroundNoise()) {
    if (SoundObject* loop = SceneLoop(scene)) loop->StopBuffer();
  }
}

int16_t NextScene(int16_t scene) {
  if (scene == -1) {
    // A random first scene; a draw of 0 counts as 1.
    const int16_t s = RandInteger(0, 5);
    return s == 0 ? 1 : s;
  }
  ++scene;
  return scene > 5 ? 1 : scene;
}

void EnterScene(int16_t scene) {
  const SceneEntry& entry = SceneTableEntry(scene);
  RunState& run = TheRun();
  run.FrameA = entry.frameA;
  if (entry.resetFrameB) run.FrameB = 0;
  if (entry.resetCell) {
    run.CellRow = 0;
    run.CellColumn = 0;
  }
  DisplayObjects& d = Display();
  d.*entry.sheetA = SurfaceFromPicture(LoadPicture(entry.fileA));
  if (entry.keyA) {
    RetryWhileBusy([&] {
      (d.*entry.sheetA)->SetColorKey(ddraw::DDCKEY_SRCBLT, ddraw::ColorKey{0, 0});
    });
  }
  if (entry.fileB) d.*entry.sheetB = SurfaceFromPicture(LoadPicture(entry.fileB));
  if (BackgroundNoise()) {
    if (SoundObject* loop = SceneLoop(scene)) loop->Play(1);
  }
}

// Each step pushes the picture above the strips up by 12 design rows and copies the next strip
// of the backdrop under it.
void RevealBackdrop() {
  DisplayObjects& d = Display();
  const RunState& run = TheRun();
  ddraw::DirectDrawSurface& back = *d.BackSurface;
  for (int32_t i = 372; i >= 0; i -= 12) {
    // On a drawing area only a few pixels high a move or a strip can round to no rows at all:
    // there is nothing to do for it then.
    const ddraw::DdRect above =
        InsideOf(back, {0, ScaleToPixels(12, run.ScaleY), ScaleToPixels(512, run.ScaleX),
                        ScaleToPixels(i - 1, run.ScaleY)});
    if (i > 0 && above.Height > 0) {
      RetryWhileBusy([&] { back.BltFast(0, 0, back, above, ddraw::DDBLTFAST_WAIT); });
    }
    const ddraw::DdRect strip = InsideOf(back, ScaledRect(0, i, 512, 12));
    if (strip.Height > 0) {
      RetryWhileBusy([&] {
        back.Blt(strip, *d.SceneBackdrop, {0, i, 512, 12}, ddraw::DDBLT_WAIT);
      });
    }
    UpdatePrimary();
    Sleep(50);
    DoEvents();
  }
  // Each strip and each move is rounded on its own, so on a screen whose height is not a
  // multiple of 384 some rows are covered by no strip and keep what was there before (16 rows at
  // a height of 720). Laying the whole backdrop down once more fills them; only the pixels that
  // differ reach the screen.
  RetryWhileBusy([&] {
    back.Blt(ScaledRect(0, 0, 512, 384), *d.SceneBackdrop, {0, 0, 512, 384}, ddraw::DDBLT_WAIT);
  });
}

void ChangeScene() {
  RunState& run = TheRun();
  SceneTimer().SetEnabled(false);
  run.SceneReady = false;
  int16_t& current = Prefs().CurrentScene;
  LeaveScene(current);
  current = NextScene(current);
  // The transition picture has no handler of its own: a busy blitter repeats all of it.
  RetryWhileBusy([] { TransitionPicture(); });
  run.ScaleX = static_cast<float>(run.ScreenWidth) / 512.0f;
  run.ScaleY = static_cast<float>(run.ScreenHeight) / 384.0f;
  run.FrameToggle = 0;
  EnterScene(current);

  DisplayObjects& d = Display();
  {
    const RgbImage backdrop = LoadPicture("\\Varnok" + std::to_string(current) + ".BMP");
    d.SceneBackdrop = SurfaceFromPicture(backdrop);
  }
  if (BackgroundNoise()) Sounds().Gate->Play(1);
  RevealBackdrop();
  if (BackgroundNoise()) Sounds().Gate->StopBuffer();
  UpdatePrimary();
  SceneTimer().SetEnabled(true);
  // From here on the backdrop exists only as pixels on the back surface.
  d.SceneBackdrop = nullptr;
  SceneTimer().SetEnabled(true);
  run.SceneReady = true;
}

}  // namespace

void PickAScene() {
  TheRun().LastProcCalled = "PickAScene";
  try {
    ChangeScene();
  } catch (const VbError& e) {
    if (e.number() != kDdErrSurfaceLost) ReportAndEnd(e, " in PickAScene");
    // The change is abandoned where it stood; the frame loop turns the timer on again.
    RestoreAll();
  }
}

}  // namespace varnok
