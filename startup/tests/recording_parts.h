// A SaverParts that records what the input rules, the end of a run and the splash do to the run,
// handed to them as the program hands in its real parts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "startup/saver_parts.h"

namespace varnok {

struct SceneSoundLog {
  std::vector<std::string> calls;  // "PickAScene", "UpdatePrimary", "AdjustBackgroundVolume",
                                   // "Clink", "MakeSaverTopMost", "UnloadSaverWindow"
  std::function<void()> onPickAScene;
  int Count(const std::string& name) const;
  void Reset() { *this = SceneSoundLog{}; }
};

SceneSoundLog& Doubles();

class RecordingParts : public SaverParts {
 public:
  void RunSetupDialog(uintptr_t) override {}
  void LoadPreview() override {}
  void LoadSplash() override {}
  void InitSurfaces() override {}
  void ShowSplash() override {}
  void MakeSplashTopMost() override {}
  void EnableSplashTimer() override {}
  void UnloadSplash() override {}
  void SetupSounds() override {}
  void UpdatePrimary() override;
  void MakeSaverTopMost() override;
  void PickAScene() override;
  void AdjustBackgroundVolume() override;
  void PlayClink() override;
  bool FramePass() override;
  void RestoreAll() override {}
  void DisableSceneTimer() override {}
  // Its QueryUnload stops the frame loop.
  void UnloadSaverWindow() override;
};

// A fresh process with a run under way as the start-up leaves it (saver window loaded, windows
// kept on top, BackgroundVolume -1000), and a fresh log: a RecordingParts handed to the input
// handlers and registered as the closer of the saver window.
void StartRecordedRun();

}  // namespace varnok
