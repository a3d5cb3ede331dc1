// The program's ten sound objects and the ambient loop of each scene. Kept apart from the
// sound device so that test doubles of clsSound can use the same objects and table.
#include "sound/sound_set.h"

namespace varnok {

clsSound SndClink, SndClunk, SndGate, SndTorches, SndTorches1, SndWind, SndWind2, SndRaven,
    SndSheep1, SndSheep2;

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

}  // namespace varnok
