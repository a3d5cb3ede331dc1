// Placeholder until the sound subsystem lands: every sound object is silent.
#include "sound/sound_set.h"

namespace varnok {

// SoundBuffer is an empty type here, so the clsSound methods below never hold or hand out a real
// buffer.
class SoundBuffer {};

clsSound::clsSound() = default;
clsSound::~clsSound() = default;
void clsSound::OpenSound(const std::string&, int16_t) {}
void clsSound::Play(int32_t, int16_t) {}
void clsSound::StopBuffer() {}
// Returns nullptr for any index, as NextBuffer does, so no caller ever receives a buffer.
SoundBuffer* clsSound::Copy(int) const {
  return nullptr;
}
SoundBuffer* clsSound::NextBuffer() {
  return nullptr;
}

clsSound SndClink, SndClunk, SndGate, SndTorches, SndTorches1, SndWind, SndWind2, SndRaven,
    SndSheep1, SndSheep2;

// Maps a scene number to the sound that loops in it. Scenes 1 and 5 share SndWind2, and any other
// number, 0 included, gets nullptr.
clsSound* SceneLoop(int scene) {
  switch (scene) {
    case 1:
      return &SndWind2;
    case 2:
      return &SndWind;
    case 3:
      return &SndTorches;
    case 4:
      return &SndTorches1;
    case 5:
      return &SndWind2;
    default:
      return nullptr;
  }
}

// Both do nothing here, so no sound is loaded and no loop is restarted.
void SetupSounds() {}
void AdjustBackgroundVolume() {}

}  // namespace varnok
