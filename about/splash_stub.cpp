// Placeholder until the about box lands: the splash is over at once.
#include "about/splash.h"
#include "startup/run_state.h"

namespace varnok {

void LoadSplash() {}
void ShowSplash() {}
void MakeSplashTopMost() {}
void EnableSplashTimer() {
  TheRun().IntroDone = true;
}
void UnloadSplash() {}
void ShowAboutBoxModal() {}

}  // namespace varnok
