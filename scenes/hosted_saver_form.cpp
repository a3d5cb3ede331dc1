/*
 * Presents the scene engine's frames inside a window it did not create. The host window's expose,
 * resize and destroy events are routed into the present target and the program's handlers. Load
 * hands the target's surface allocator to the drawing layer before the program's load handler
 * runs. Load and Unload each act only on their first call.
 */
#include "scenes/hosted_saver_form.h"

#include "platform/ddraw/device.h"
#include "platform/qt/host_present_target.h"
#include "platform/qt/host_window.h"
#include "platform/qt/qt_image.h"

namespace varnok {

HostedSaverForm::HostedSaverForm(std::unique_ptr<HostWindow> host,
                                 std::unique_ptr<HostPresentTarget> target, Handlers handlers)
    : host_(std::move(host)), target_(std::move(target)), handlers_(std::move(handlers)) {
  // An uncovered region is repainted from the target's last frame, so exposure needs no new frame
  // from the engine.
  host_->onExposed = [this](const auto& region) { target_->Redraw(FromQRegion(region)); };
  // Frames keep the size they were made for until the run makes new ones; what lies beyond
  // them stays the daemon's black.
  host_->onResized = [this](auto size) { target_->SetClientSize(size); };
  host_->onDestroyed = [this] {
    if (handlers_.hostGone) handlers_.hostGone();
  };
}

HostedSaverForm::~HostedSaverForm() = default;

void HostedSaverForm::Load() {
  // InitSurfaces calls Load before it creates the device, so every surface made afterwards comes
  // from this target's allocator.
  if (loaded_) return;
  loaded_ = true;
  ddraw::SetSurfaceAllocator(target_->Allocator());
  if (handlers_.load) handlers_.load();
}

void HostedSaverForm::Unload() {
  // Repeated unloads, for example a close followed by the daemon's destroy, reach queryUnload only
  // once.
  if (unloading_) return;
  unloading_ = true;
  if (handlers_.queryUnload) handlers_.queryUnload();
}

ddraw::WindowHandle HostedSaverForm::hWnd() {
  return target_->Handle();
}

Size HostedSaverForm::HostSize() const {
  // Converts the host's own size type into the engine's Size.
  const auto size = host_->Size();
  return {size.width(), size.height()};
}

void HostedSaverForm::SetOverlay(const RgbImage& picture) {
  target_->SetOverlay(ToQImage(picture));
}

void HostedSaverForm::ClearOverlay() {
  target_->ClearOverlay();
}

}  // namespace varnok
