// The program's ten sounds and the run-wide volume.
#pragma once

#include "sound/cls_sound.h"

namespace varnok {

extern clsSound SndClink;     // click after a volume-key step
extern clsSound SndClunk;     // transition picture
extern clsSound SndGate;      // loop while a backdrop is revealed
extern clsSound SndTorches;   // scene 3 loop
extern clsSound SndTorches1;  // scene 4 loop
extern clsSound SndWind;      // scene 2 loop
extern clsSound SndWind2;     // scenes 1 and 5 loop
extern clsSound SndRaven;     // random calls in scenes 1, 2 and 5
extern clsSound SndSheep1;    // random calls in scene 5
extern clsSound SndSheep2;    // loaded, never played

// The ten sounds as the scenes and the input handlers play them: the objects above, unless a
// test has handed in others.
struct SoundSet {
  SoundObject* Clink;
  SoundObject* Clunk;
  SoundObject* Gate;
  SoundObject* Torches;
  SoundObject* Torches1;
  SoundObject* Wind;
  SoundObject* Wind2;
  SoundObject* Raven;
  SoundObject* Sheep1;
  SoundObject* Sheep2;
};
const SoundSet& Sounds();
// Hands in the sounds to play instead (tests); ResetToFreshProcess puts the program's back.
void HandInSounds(const SoundSet& sounds);

// The ambient loop of a scene (1..5), or nullptr.
SoundObject* SceneLoop(int scene);

// Creates the sound device and loads all ten sounds (once per run, during the splash).
void SetupSounds();
// Restarts the current scene's loop so that it sounds at the current BackgroundVolume.
void AdjustBackgroundVolume();

}  // namespace varnok
