/*
 * Ends the run after a drawing error no procedure handled. It shows the mouse again, then displays
 * the general report with the error's description and suffix, optionally adding the last procedure
 * and start-up reference, and exits with code 1.
 */
#include "scenes/scene_handlers.h"

#include "common/end_of_run.h"
#include "common/error_reports.h"
#include "common/helpers.h"
#include "common/run_state.h"

namespace varnok {

void ReportAndEnd(const VbError& error, const std::string& suffix, bool withRunLines) {
  ShowMouse();
  const RunState& run = TheRun();
  ShowErrorBox(GeneralReport(error.number(), ErrorDescription(error.number()), suffix, withRunLines,
                             run.LastProcCalled, run.StartupRef));
  EndRun(1);
}

}  // namespace varnok
