/*
 * Loads the program's ten sounds at startup, restarts the current scene's loop after a volume
 * change, and registers a reset that unloads every sound and drops the device.
 */
#include "sound/sound_set.h"

#include "common/preferences.h"
#include "common/run_state.h"
#include "platform/fresh_process.h"
#include "sound/sound_device.h"

namespace varnok {

void SetupSounds() {
  TheRun().LastProcCalled = "SetupSounds";
  // Any value other than 1 skips creating the device and loading every sound.
  if (Prefs().Settings.SoundEnabled != 1) return;
  InitSound(0);
  // After a failed InitSound each load returns at once; a load that fails ends the run.
  SndClink.OpenSound("clink", 4);
  SndClunk.OpenSound("clunk", 1);
  SndGate.OpenSound("gate", 1);
  SndTorches.OpenSound("torches", 1);
  SndTorches1.OpenSound("torches1", 1);
  SndWind.OpenSound("wind", 1);
  SndWind2.OpenSound("wind2", 1);
  SndRaven.OpenSound("raven", 4);
  SndSheep1.OpenSound("sheep1", 4);
  SndSheep2.OpenSound("sheep2", 4);
}

void AdjustBackgroundVolume() {
  SoundObject* loop = SceneLoop(Prefs().CurrentScene);
  if (!loop) return;
  // Stopping every copy first lets Play reuse the same copy, which then picks up the current
  // BackgroundVolume.
  loop->StopBuffer();
  loop->Play(kDsbPlayLooping);
}

namespace {
// Registers ResetSoundForTest as a fresh-process reset step.
const FreshProcessReset kReset{&ResetSoundForTest};
}  // namespace

void ResetSoundForTest() {
  for (clsSound* s : {&SndClink, &SndClunk, &SndGate, &SndTorches, &SndTorches1, &SndWind,
                      &SndWind2, &SndRaven, &SndSheep1, &SndSheep2}) {
    s->Reset();
  }
  SoundDevice.reset();
  SRef = 0;
}

}  // namespace varnok
