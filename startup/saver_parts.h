// The steps of a saver run that other subsystems carry out. Main drives them in the fixed
// start-up order and the input handlers act through them; the program wires in the real forms,
// surfaces and sounds, and tests wire in recorders to check the order and the handlers in virtual
// time.
#pragma once

#include <cstdint>

namespace varnok {

class SaverParts {
 public:
  virtual ~SaverParts() = default;

  // Settings-dialog mode: shows the dialog modally; returns when it closes. `ownerWindow` is the
  // window of another program the dialog belongs to (Windows names it with "/c:<window>"), or 0.
  virtual void RunSetupDialog(uintptr_t ownerWindow) = 0;
  // Preview mode: loads the preview form (which sets PreviewDone when its host has gone).
  virtual void LoadPreview() = 0;

  // Loads the about box for the intro splash (portrait visible), without showing it.
  virtual void LoadSplash() = 0;
  // Opens the display, creates the surfaces, shows the saver window and the first transition
  // picture. Reports and ends the process itself on failure.
  virtual void InitSurfaces() = 0;
  virtual void ShowSplash() = 0;  // shown modeless
  virtual void MakeSplashTopMost() = 0;
  virtual void EnableSplashTimer() = 0;
  virtual void UnloadSplash() = 0;
  virtual void SetupSounds() = 0;
  virtual void UpdatePrimary() = 0;
  virtual void MakeSaverTopMost() = 0;
  virtual void PickAScene() = 0;
  // What the volume keys do: the scene's loop restarted at the new BackgroundVolume, and a click.
  virtual void AdjustBackgroundVolume() = 0;
  virtual void PlayClink() = 0;
  // One pass of the frame loop; returns false when the loop has to stop (QuitRequested).
  virtual bool FramePass() = 0;

  // Used by Main's error handler.
  virtual void RestoreAll() = 0;
  virtual void DisableSceneTimer() = 0;
  virtual void UnloadSaverWindow() = 0;
};

}  // namespace varnok
