// The saver window's input rules: keypad "-" and "+" step the volume once per press, keypad "*"
// skips to the next scene, anything else (a key, a click, a move of more than two pixels) ends the
// run.
#include "startup/saver_input.h"

#include <algorithm>

#include "common/mouse_rule.h"
#include "common/preferences.h"
#include "common/run_state.h"
#include "platform/fresh_process.h"
#include "platform/input_codes.h"
#include "platform/services.h"
#include "settings/settings_table.h"
#include "startup/end_screensaver.h"

namespace varnok {

namespace {

struct SaverWindowFields {
  MouseRule Mouse;  // positions in twips
  // One volume step per press: key repeats do nothing until the key is released.
  bool VolumeKeyArmed = true;
};

SaverWindowFields& Fields() {
  static SaverWindowFields fields;
  return fields;
}

SaverParts*& HandedInParts() {
  static SaverParts* parts = nullptr;
  return parts;
}

const FreshProcessReset kReset{[] {
  Fields() = SaverWindowFields{};
  HandedInParts() = nullptr;
}};

void StepVolume(int32_t delta) {
  SaverWindowFields& f = Fields();
  if (!f.VolumeKeyArmed) return;
  f.VolumeKeyArmed = false;
  int32_t& volume = Prefs().BackgroundVolume;
  volume = std::clamp(volume + delta, kBackgroundVolumeMin, kBackgroundVolumeMax);
  InputParts().AdjustBackgroundVolume();
  InputParts().PlayClink();
}

}  // namespace

void UseSaverParts(SaverParts& parts) {
  HandedInParts() = &parts;
}

SaverParts& InputParts() {
  return *HandedInParts();
}

void SaverWindow_Load() {
  Fields() = SaverWindowFields{};
}

void SaverWindow_KeyDown(int16_t keyCode, int16_t) {
  const bool soundOn = Prefs().Settings.SoundEnabled != 0;
  if (keyCode == kVkSubtract && soundOn) {
    StepVolume(-kVolumeKeyStep);
  } else if (keyCode == kVkAdd && soundOn) {
    StepVolume(kVolumeKeyStep);
  } else if (keyCode == kVkMultiply) {
    // Never ends the run; during a scene change it does nothing at all.
    RunState& run = TheRun();
    if (run.SceneReady) {
      run.SceneMinuteCount = 0;
      InputParts().PickAScene();
    }
  } else if (!TheRun().IgnoreKeys) {
    Fields().Mouse.Forget();
    EndScreensaver();
  }
}

void SaverWindow_KeyUp(int16_t, int16_t) {
  Fields().VolumeKeyArmed = true;
  TheRun().IgnoreKeys = false;
}

void SaverWindow_MouseDown(int16_t, int16_t, float, float) {
  if (Fields().Mouse.Down()) EndScreensaver();
}

void SaverWindow_MouseMove(int16_t, int16_t, float x, float y) {
  // Two pixels either way.
  const float limitX = 2.0f * static_cast<float>(Sys().screen->TwipsPerPixelX());
  const float limitY = 2.0f * static_cast<float>(Sys().screen->TwipsPerPixelY());
  if (Fields().Mouse.Move(x, y, limitX, limitY)) EndScreensaver();
}

void EndScreensaver() {
  RunEndScreensaver({[] { InputParts().MakeSaverTopMost(); }, true});
}

}  // namespace varnok
