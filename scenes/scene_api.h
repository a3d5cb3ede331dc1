// What the rest of the program calls in the scene engine.
#pragma once

namespace varnok {

// Opens the display, creates the primary and back surfaces, shows the saver window and the
// first transition picture. On failure it reports and ends the process.
void InitSurfaces();
// Restores every surface that exists (after the display lost them).
void RestoreAll();
// Changes to the next scene: transition picture, sprite sheets, backdrop reveal.
void PickAScene();
// Presents the back surface on the saver window and keeps the scene timer running.
void UpdatePrimary();
// One pass of the frame loop. Returns false when the loop has to stop (the saver window is
// closing).
bool FramePass();
void DisableSceneTimer();
void MakeSaverTopMost();
// Unloads the saver window (its close handler sets QuitRequested).
void UnloadSaverWindow();

}  // namespace varnok
