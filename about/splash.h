// The about box in its two uses: the intro splash of a run and the about box of the settings
// dialog.
#pragma once

namespace varnok {

void LoadSplash();  // loads the about box for the splash, portrait visible, not yet shown
void ShowSplash();  // modeless
void MakeSplashTopMost();
void EnableSplashTimer();  // 15 s; when it fires IntroDone is set and the box closes
void UnloadSplash();
// The settings dialog's About button: caption "About...", OK shown, modal.
void ShowAboutBoxModal();

}  // namespace varnok
