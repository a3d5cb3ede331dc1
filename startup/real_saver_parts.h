#pragma once

#include "startup/saver_parts.h"

namespace varnok {

// The saver run's steps carried out by the real forms, surfaces and sounds. Making one wires the
// program together: the desktop saver window and its input handlers.
class RealSaverParts : public SaverParts {
 public:
  RealSaverParts();
  void RunSetupDialog(uintptr_t ownerWindow) override;
  void LoadPreview() override;
  void LoadSplash() override;
  void InitSurfaces() override;
  void ShowSplash() override;
  void MakeSplashTopMost() override;
  void EnableSplashTimer() override;
  void UnloadSplash() override;
  void SetupSounds() override;
  void UpdatePrimary() override;
  void MakeSaverTopMost() override;
  void PickAScene() override;
  void AdjustBackgroundVolume() override;
  void PlayClink() override;
  bool FramePass() override;
  void RestoreAll() override;
  void DisableSceneTimer() override;
  void UnloadSaverWindow() override;
};

}  // namespace varnok
