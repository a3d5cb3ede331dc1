/*
 * Free-function and clsSound doubles for the scene and sound code that append their names to one
 * process-wide log, which tests inspect with Count and clear with Reset. FramePass keeps the loop
 * going until UnloadSaverWindow sets QuitRequested. An optional hook runs on each PickAScene.
 */
#include "startup/tests/scene_sound_doubles.h"

#include <algorithm>

#include "scenes/scene_api.h"
#include "sound/sound_set.h"
#include "startup/run_state.h"

namespace varnok {

SceneSoundLog& Doubles() {
  static SceneSoundLog log;
  return log;
}

int SceneSoundLog::Count(const std::string& name) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

namespace {
void Log(const char* name) {
  Doubles().calls.emplace_back(name);
}
}  // namespace

void InitSurfaces() {}
void RestoreAll() {}
void PickAScene() {
  Log("PickAScene");
  if (Doubles().onPickAScene) Doubles().onPickAScene();
}
void UpdatePrimary() {
  Log("UpdatePrimary");
}
bool FramePass() {
  return !TheRun().QuitRequested;
}
void DisableSceneTimer() {}
void MakeSaverTopMost() {
  Log("MakeSaverTopMost");
}
void UnloadSaverWindow() {
  Log("UnloadSaverWindow");
  // After this, FramePass returns false, ending any frame loop.
  TheRun().QuitRequested = true;
}

class SoundBuffer {};
clsSound::clsSound() = default;
clsSound::~clsSound() = default;
void clsSound::OpenSound(const std::string&, int16_t) {}
void clsSound::Play(int32_t, int16_t) {
  // Only the SndClink instance is logged, as "Clink".
  if (this == &SndClink) Log("Clink");
}
void clsSound::StopBuffer() {}
SoundBuffer* clsSound::Copy(int) const {
  return nullptr;
}
SoundBuffer* clsSound::NextBuffer() {
  return nullptr;
}
void SetupSounds() {}
void AdjustBackgroundVolume() {
  Log("AdjustBackgroundVolume");
}

}  // namespace varnok
