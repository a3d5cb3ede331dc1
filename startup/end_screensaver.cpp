#include "startup/end_screensaver.h"

#include "about/splash.h"
#include "common/build_config.h"
#include "common/end_of_run.h"
#include "common/helpers.h"
#include "common/preferences.h"
#include "common/run_state.h"
#include "password/exit_password.h"
#include "platform/system_calls.h"
#include "settings/read_ini_file.h"
#include "startup/saver_input.h"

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
        InputParts().UpdatePrimary();
        DoEvents();
        ShowWrongPassNotice();
        run.IgnoreFirstMouse = true;
        InputParts().UpdatePrimary();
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
  if (variant.storeVolume) SaveVolume();
  EndRun(0);
}

void EndScreensaverFromSplash() {
  RunEndScreensaver({[] { MakeSplashTopMost(); }, false});
}

}  // namespace varnok
