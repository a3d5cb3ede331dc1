// The two scene-engine procedures the sound objects call, recorded instead of drawing.
#pragma once

#include <cstdint>

namespace varnok::testing {

struct SceneCalls {
  int updatePrimary = 0;
  uint64_t updatePrimaryAtMs = 0;  // virtual time of the last call
  int unloadSaverWindow = 0;
};

SceneCalls& Scenes();

}  // namespace varnok::testing
