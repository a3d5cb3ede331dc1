#include "startup/end_screensaver.h"

#include "password/exit_password.h"
#include "platform/system_calls.h"
#include "scenes/scene_api.h"
#include "settings/read_ini_file.h"
#include "settings/settings.h"
#include "startup/build_config.h"
#include "startup/helpers.h"
#include "startup/run_state.h"

namespace varnok {

namespace {

void AfterDialog(const EndScreensaverVariant& variant) {
  if (TheRun().KeepOnTop && variant.makeTopMost) variant.makeTopMost();
}

}  // namespace

void RunEndScreensaver(const EndScreensaverVariant& variant) {
  RunState& run = TheRun();
  run.LastProcCalled = "EndScreenSaver";
  // An error report is open: it ends the run itself once it is read.
  if (!NoWindowWithCaption(kErrorBoxTitle)) return;
  ShowMouse();
  if (Prefs().Settings.PWProtected != 0) {
    PasswordResult = kPasswordNone;
    switch (AskForExitPassword()) {
      case kPasswordCancelled:
        AfterDialog(variant);
        HideMouse();
        return;
      case kPasswordWrong:
        AfterDialog(variant);
        UpdatePrimary();
        DoEvents();
        ShowWrongPassNotice();
        run.IgnoreFirstMouse = true;
        UpdatePrimary();
        DoEvents();
        HideMouse();
        // Whatever moved the mouse while the notice was up has been handled; the next event is
        // the one to swallow.
        run.IgnoreFirstMouse = true;
        return;
      default:
        break;
    }
  }
  ShowMouse();
  if (DesktopProtectionApplies()) SetScreenSaverRunning(false);
  UnloadSaverWindow();
  if (variant.storeVolume) SaveVolume();
  EndProcess(0);
}

}  // namespace varnok
