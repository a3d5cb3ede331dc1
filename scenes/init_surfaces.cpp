// Opening the display: device, primary and back surfaces, clipper, the saver window, and the
// first transition picture.
#include "common/end_of_run.h"
#include "common/error_reports.h"
#include "common/helpers.h"
#include "common/run_state.h"
#include "platform/ddraw/constants.h"
#include "platform/system_calls.h"
#include "scenes/display.h"
#include "scenes/init_reports.h"
#include "scenes/saver_form.h"
#include "scenes/scene_api.h"
#include "scenes/transition.h"

namespace varnok {

namespace {

// The splash is closed and the mouse shown before the modal box, so the box is visible and can be
// dismissed. EndRun(1) then does not return.
[[noreturn]] void InitSurfacesFailed(const VbError& e) {
  CloseRunWindow(RunWindow::Splash);
  ShowMouse();
  ShowErrorBox(InitSurfacesReport(e.number()));
  EndRun(1);
}

}  // namespace

void InitSurfaces() {
  RunState& run = TheRun();
  run.LastProcCalled = "InitSurfaces";
  // The scale factors map the 512 x 384 design grid onto the screen. For example, 800 x 600 gives
  // 1.5625 on both axes, and 1366 x 768 gives about 2.668 and exactly 2.0.
  run.ScaleX = static_cast<float>(run.ScreenWidth) / 512.0f;
  run.ScaleY = static_cast<float>(run.ScreenHeight) / 384.0f;
  DisplayObjects& d = Display();
  try {
    SaverForm& form = frmScrnSavr();
    // Load must come first: it places the window and installs the surface allocator that the
    // device and surfaces below use.
    form.Load();
    d.DisplayDevice = ddraw::DirectDrawCreate();
    d.DisplayDevice->SetCooperativeLevel(0, ddraw::DDSCL_NORMAL | ddraw::DDSCL_ALLOWREBOOT);

    ddraw::SurfaceDescription desc;
    desc.Flags = ddraw::DDSD_CAPS;
    desc.Caps = ddraw::DDSCAPS_PRIMARYSURFACE;
    d.PrimarySurface = d.DisplayDevice->CreateSurface(desc);
    // The back surface is a plain offscreen surface the size of the screen, with no flip chain.
    // Frames are copied from it to the primary.
    desc.Flags = ddraw::DDSD_CAPS | ddraw::DDSD_HEIGHT | ddraw::DDSD_WIDTH;
    desc.Caps = ddraw::DDSCAPS_OFFSCREENPLAIN;
    desc.Width = run.ScreenWidth;
    desc.Height = run.ScreenHeight;
    d.BackSurface = d.DisplayDevice->CreateSurface(desc);

    auto clipper = d.DisplayDevice->CreateClipper(0);
    // Binding the clipper to the saver window keeps blits to the primary inside that window.
    clipper->SetHWnd(0, form.hWnd());
    d.PrimarySurface->SetClipper(clipper);
    d.PrimarySurface->SetWindow(form.hWnd());

    form.Show();
    // Lets the shown window process its messages before the first transition picture is drawn.
    DoEvents();
    TransitionPicture();
  } catch (const VbError& e) {
    // Only VbError is caught here. Every such failure in set-up, including a busy blitter during
    // the transition picture, ends the run with its report.
    InitSurfacesFailed(e);
  }
}

void RestoreAll() {
  TheRun().LastProcCalled = "RestoreAll";
  DisplayObjects& d = Display();
  for (SurfacePtr* s :
       {&d.PrimarySurface, &d.BackSurface, &d.SceneBackdrop, &d.Scene1Sprites, &d.Scene2SpritesA,
        &d.Scene2SpritesB, &d.Scene3SpritesA, &d.Scene3SpritesB, &d.Scene4SpritesA,
        &d.Scene4SpritesB, &d.Scene5SpritesA, &d.Scene5SpritesB}) {
    // Surfaces that are null, such as sheets of scenes not loaded or the dropped backdrop, are
    // skipped.
    if (*s) (*s)->Restore();
  }
}

}  // namespace varnok
