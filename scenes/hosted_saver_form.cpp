#include "scenes/hosted_saver_form.h"

#include "platform/ddraw/device.h"

namespace varnok {

HostedSaverForm::HostedSaverForm(std::unique_ptr<HostedSaverWindow> host, Handlers handlers)
    : host_(std::move(host)), handlers_(std::move(handlers)) {
  host_->onGone = [this] {
    if (handlers_.hostGone) handlers_.hostGone();
  };
}

HostedSaverForm::~HostedSaverForm() = default;

void HostedSaverForm::Load() {
  if (loaded_) return;
  loaded_ = true;
  ddraw::SetSurfaceAllocator(host_->Allocator());
  if (handlers_.load) handlers_.load();
}

void HostedSaverForm::Unload() {
  if (unloading_) return;
  unloading_ = true;
  if (handlers_.queryUnload) handlers_.queryUnload();
}

ddraw::WindowHandle HostedSaverForm::hWnd() {
  return host_->Handle();
}

Size HostedSaverForm::HostSize() const {
  return host_->ClientSize();
}

void HostedSaverForm::SetOverlay(const RgbImage& picture) {
  host_->SetOverlay(picture);
}

void HostedSaverForm::ClearOverlay() {
  host_->ClearOverlay();
}

}  // namespace varnok
