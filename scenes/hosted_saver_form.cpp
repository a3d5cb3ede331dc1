#include "scenes/hosted_saver_form.h"

#include "platform/ddraw/device.h"

namespace varnok {

HostedSaverForm::HostedSaverForm(std::unique_ptr<X11HostWindow> host,
                                 std::unique_ptr<HostPresentTarget> target, Handlers handlers)
    : host_(std::move(host)), target_(std::move(target)), handlers_(std::move(handlers)) {
  host_->onExposed = [this](const QRegion& r) { target_->Redraw(r); };
  // Frames keep the size they were made for until the run makes new ones; what lies beyond
  // them stays the daemon's black.
  host_->onResized = [this](QSize size) { target_->SetClientSize(size); };
  host_->onDestroyed = [this] {
    if (handlers_.hostGone) handlers_.hostGone();
  };
}

void HostedSaverForm::Load() {
  if (loaded_) return;
  loaded_ = true;
  ddraw::SetSurfaceAllocator(target_->Allocator());
  if (handlers_.load) handlers_.load();
}

void HostedSaverForm::Unload() {
  if (unloading_) return;
  unloading_ = true;
  if (handlers_.queryUnload) handlers_.queryUnload();
}

}  // namespace varnok
