// Recording stand-ins for the scene engine and the sound set, which need a display and data
// files: the input rules only call into them.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace varnok {

struct SceneSoundLog {
  std::vector<std::string> calls;  // "PickAScene", "UpdatePrimary", "AdjustBackgroundVolume",
                                   // "Clink", "MakeSaverTopMost", "UnloadSaverWindow"
  std::function<void()> onPickAScene;
  int Count(const std::string& name) const;
  void Reset() { *this = SceneSoundLog{}; }
};

SceneSoundLog& Doubles();

}  // namespace varnok
