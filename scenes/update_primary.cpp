// Presenting the composed frame: a 1:1 copy of the back surface to the screen at the offsets.
#include "common/busy_retry.h"
#include "common/run_state.h"
#include "platform/ddraw/constants.h"
#include "platform/system_calls.h"
#include "scenes/display.h"
#include "scenes/scene_api.h"
#include "scenes/scene_handlers.h"
#include "scenes/scene_timer.h"

namespace varnok {

void UpdatePrimary() {
  DisplayObjects& d = Display();
  const RunState& run = TheRun();
  try {
    // A busy display stops the scene timer while it waits; the present below turns it on again.
    RetryWhileBusy(
        [&] {
          if (!d.PrimarySurface || !d.BackSurface) RaiseError(91);  // no display opened yet
          d.PrimarySurface->Blt({run.OffsetX, run.OffsetY, run.ScreenWidth, run.ScreenHeight},
                                *d.BackSurface, {0, 0, run.ScreenWidth, run.ScreenHeight},
                                ddraw::DDBLT_WAIT);
        },
        [] { SceneTimer().SetEnabled(false); });
  } catch (const VbError& e) {
    if (e.number() != kDdErrSurfaceLost) ReportAndEnd(e, " in UpdatePrimary");
    // This frame is dropped; the next call shows the restored surfaces. A failing restore goes
    // to the caller.
    RestoreAll();
    return;
  }
  SceneTimer().SetEnabled(true);
}

}  // namespace varnok
