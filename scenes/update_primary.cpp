// Presenting the composed frame: a 1:1 copy of the back surface to the screen at the offsets.
#include "platform/ddraw/constants.h"
#include "platform/system_calls.h"
#include "scenes/display.h"
#include "scenes/scene_api.h"
#include "scenes/scene_handlers.h"
#include "scenes/scene_timer.h"
#include "startup/run_state.h"

namespace varnok {

void UpdatePrimary() {
  DisplayObjects& d = Display();
  const RunState& run = TheRun();
  for (;;) {
    try {
      if (!d.PrimarySurface || !d.BackSurface) RaiseError(91);  // no display opened yet
      d.PrimarySurface->Blt({run.OffsetX, run.OffsetY, run.ScreenWidth, run.ScreenHeight},
                            *d.BackSurface, {0, 0, run.ScreenWidth, run.ScreenHeight},
                            ddraw::DDBLT_WAIT);
      break;
    } catch (const VbError& e) {
      if (e.number() == kDdErrSurfaceLost) {
        // This frame is dropped; the next call shows the restored surfaces. A failing restore
        // goes to the caller.
        RestoreAll();
        return;
      }
      if (e.number() != kDdErrWasStillDrawing) ReportAndEnd(e, " in UpdatePrimary");
      SceneTimer().SetEnabled(false);
      Sleep(50);
      DoEvents();
    }
  }
  SceneTimer().SetEnabled(true);
}

}  // namespace varnok
