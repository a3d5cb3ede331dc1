#include "scenes/screen_saver_window.h"

#include "common/build_config.h"
#include "platform/ddraw/device.h"
#include "platform/desktop/stop_request.h"
#include "platform/system_calls.h"
#include "scenes/scene_api.h"
#include "scenes/scene_handlers.h"

namespace varnok {

namespace {

// Handlers run from the window system's event dispatch, which no error may cross. What a
// handler leaves unhandled ends the run with the report Main would give.
template <typename F>
void Guarded(F&& handler) {
  try {
    handler();
  } catch (const VbError& e) {
    ReportAndEnd(e, " in Main sub", true);
  }
}

// Positions in device pixels, 15 twips each, as the handlers measure the mouse.
float Twips(float pixels) {
  return pixels * 15.0f;
}

}  // namespace

ScreenSaverWindow::ScreenSaverWindow() {
  DesktopSaverWindow::Events events;
  events.keyDown = [](int16_t keyCode, int16_t shift) {
    const auto& on = SaverWindowHandlers().KeyDown;
    if (on) Guarded([&] { on(keyCode, shift); });
  };
  events.keyUp = [](int16_t keyCode, int16_t shift) {
    const auto& on = SaverWindowHandlers().KeyUp;
    if (on) Guarded([&] { on(keyCode, shift); });
  };
  events.mouseDown = [](int16_t button, int16_t shift, float x, float y) {
    const auto& on = SaverWindowHandlers().MouseDown;
    if (on) Guarded([&] { on(button, shift, Twips(x), Twips(y)); });
  };
  events.mouseMove = [](int16_t button, int16_t shift, float x, float y) {
    const auto& on = SaverWindowHandlers().MouseMove;
    if (on) Guarded([&] { on(button, shift, Twips(x), Twips(y)); });
  };
  events.closing = [this] {
    if (unloading_) return;
    unloading_ = true;
    Guarded([] { SaverWindow_QueryUnload(); });
  };
  window_ = DesktopSaverWindow::Create(kSaverCaption, std::move(events));
}

ScreenSaverWindow::~ScreenSaverWindow() {
  window_.reset();
  ddraw::SetSurfaceAllocator(nullptr);
}

void ScreenSaverWindow::Load() {
  if (loaded_) return;
  loaded_ = true;
  window_->Place();
  ddraw::SetSurfaceAllocator(window_->Allocator());
  if (SaverWindowHandlers().Load) SaverWindowHandlers().Load();

  // A screensaver manager stops its saver with SIGTERM: the window closes and the run ends.
  OnTerminateSignal([] {
    UnloadSaverWindow();
    EndProcess(0);
  });
}

void ScreenSaverWindow::Show() {
  if (!loaded_) Load();
  window_->Show();
}

void ScreenSaverWindow::MakeTopMost() {
  window_->MakeTopMost();
}

void ScreenSaverWindow::Unload() {
  if (unloading_) return;
  unloading_ = true;
  SaverWindow_QueryUnload();
  window_->Hide();
}

ddraw::WindowHandle ScreenSaverWindow::hWnd() {
  return window_->Handle();
}

}  // namespace varnok
