#pragma once

#include "startup/saver_parts.h"

namespace varnok {

// The saver run's steps carried out by the real forms, surfaces and sounds.
class RealSaverParts : public SaverParts {
 public:
  void RunSetupDialog() override;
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
  bool FramePass() override;
  void RestoreAll() override;
  void DisableSceneTimer() override;
  void UnloadSaverWindow() override;
};

}  // namespace varnok
