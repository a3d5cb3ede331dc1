/*
 * Keeps at most one splash form in a file-level pointer. LoadSplash creates it only when none
 * exists. The show, top-most and snapshot calls act on it only while it exists and is not
 * unloaded, and the timer call only while it exists. UnloadSplash unloads it, deletes it and
 * clears the pointer, so a later LoadSplash builds a fresh one. ShowAboutBoxModal is separate: it
 * builds its own box on the stack.
 */
#include "about/splash.h"

#include "about/frm_about_box.h"
#include "common/form_layout.h"
#include "common/run_state.h"

namespace varnok {

namespace {
frmAboutBox* g_splash = nullptr;
}

void LoadSplash(std::function<void()> endScreensaver) {
  if (g_splash) return;
  // This flag has to be set before the constructor runs, because the constructor picks the splash
  // look from it.
  TheRun().AboutFromDialog = false;
  g_splash = new frmAboutBox;
  g_splash->onEndScreensaver = std::move(endScreensaver);
}

void ShowSplash() {
  if (!g_splash || g_splash->Unloaded()) return;
  g_splash->Show();
  g_splash->Activate();
}

void MakeSplashTopMost() {
  if (g_splash && !g_splash->Unloaded()) MakeTopMost(*g_splash);
}

void EnableSplashTimer() {
  if (g_splash) g_splash->Timer1.SetEnabled(true);
}

void UnloadSplash() {
  if (!g_splash) return;
  g_splash->Unload();
  delete g_splash;
  g_splash = nullptr;
}

RgbImage SplashPicture() {
  if (!g_splash || g_splash->Unloaded()) return {};
  return g_splash->Snapshot();
}

void ShowAboutBoxModal() {
  // This overwrites the flag a loaded splash was built with, but that only matters to forms
  // constructed after this point.
  TheRun().AboutFromDialog = true;
  frmAboutBox box;
  box.SetCaption("About...");
  box.ShowModal();
}

}  // namespace varnok
