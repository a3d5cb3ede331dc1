#include "about/splash.h"

#include "about/frm_about_box.h"
#include "platform/services.h"
#include "startup/form_helpers.h"
#include "startup/run_state.h"

namespace varnok {

namespace {
frmAboutBox* g_splash = nullptr;
}

void LoadSplash() {
  if (g_splash) return;
  TheRun().AboutFromDialog = false;
  g_splash = new frmAboutBox;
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
