// The program's ten sound objects and the ambient loop of each scene. Kept apart from the
// sound device so that the scenes can play handed-in sounds through the same table.
#include "platform/fresh_process.h"
#include "sound/sound_set.h"

namespace varnok {

clsSound SndClink, SndClunk, SndGate, SndTorches, SndTorches1, SndWind, SndWind2, SndRaven,
    SndSheep1, SndSheep2;

namespace {

SoundSet ProgramSounds() {
  return {&SndClink, &SndClunk, &SndGate,  &SndTorches, &SndTorches1,
          &SndWind,  &SndWind2, &SndRaven, &SndSheep1,  &SndSheep2};
}

SoundSet& Current() {
  static SoundSet sounds = ProgramSounds();
  return sounds;
}

const FreshProcessReset kReset{[] { Current() = ProgramSounds(); }};

}  // namespace

const SoundSet& Sounds() {
  return Current();
}

void HandInSounds(const SoundSet& sounds) {
  Current() = sounds;
}

SoundObject* SceneLoop(int scene) {
  const SoundSet& s = Sounds();
  switch (scene) {
    case 1:
      return s.Wind2;
    case 2:
      return s.Wind;
    case 3:
      return s.Torches;
    case 4:
      return s.Torches1;
    case 5:
      return s.Wind2;
    default:
      return nullptr;
  }
}

}  // namespace varnok
