#include "about/splash.h"

#include "about/frm_about_box.h"
#include "common/form_helpers.h"
#include "common/run_state.h"
#include "platform/services.h"

namespace varnok {

namespace {
frmAboutBox* g_splash = nullptr;
}

void LoadSplash(std::function<void()> endScreensaver) {
  if (g_splash) return;
  TheRun().AboutFromDialog = false;
  g_splash = new frmAboutBox;
  g_splash->onEndScreensaver = std::move(endScreensaver);
}

void ShowSplash() {
  if (!g_splash || g_splash->Unloaded()) return;
  g_splash->show();
  g_splash->raise();
  g_splash->activateWindow();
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

QImage SplashPicture() {
  if (!g_splash || g_splash->Unloaded()) return {};
  return g_splash->grab().toImage();
}

void ShowAboutBoxModal() {
  TheRun().AboutFromDialog = true;
  frmAboutBox box;
  box.setWindowTitle(QStringLiteral("About..."));
  box.setWindowModality(Qt::ApplicationModal);
  box.show();
  box.raise();
  box.activateWindow();
  Sys().pump->RunModal([&box] { return box.Unloaded(); });
}

}  // namespace varnok
