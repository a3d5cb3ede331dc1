// The about box in its two uses: the intro splash of a run and the about box of the settings
// dialog.
#pragma once

#include <functional>

#include "platform/image/rgb_image.h"

namespace varnok {

// Loads the about box for the splash, portrait visible, not yet shown. Input on it ends the run
// through `endScreensaver`, which the program hands in.
void LoadSplash(std::function<void()> endScreensaver);
void ShowSplash();  // modeless
void MakeSplashTopMost();
void EnableSplashTimer();  // 15 s; when it fires IntroDone is set and the box closes
void UnloadSplash();
// The loaded splash as it would look on screen, without showing it (a run in another program's
// window draws it over its frames); an empty picture when none is loaded.
RgbImage SplashPicture();
// The settings dialog's About button: caption "About...", OK shown, modal.
void ShowAboutBoxModal();

}  // namespace varnok
