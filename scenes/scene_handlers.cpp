#include "scenes/scene_handlers.h"

#include "startup/error_reports.h"
#include "startup/helpers.h"
#include "startup/run_state.h"

namespace varnok {

void ReportAndEnd(const VbError& error, const std::string& suffix, bool withRunLines) {
  ShowMouse();
  const RunState& run = TheRun();
  ShowErrorBox(GeneralReport(error.number(), ErrorDescription(error.number()), suffix, withRunLines,
                             run.LastProcCalled, run.StartupRef));
  if (DesktopProtectionApplies()) SetScreenSaverRunning(false);
  UnloadSaverWindow();
  EndProcess(1);
}

}  // namespace varnok
