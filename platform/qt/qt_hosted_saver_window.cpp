#include "platform/desktop/hosted_saver_window.h"
#include "platform/qt/host_present_target.h"
#include "platform/qt/host_window.h"
#include "platform/qt/qt_image.h"
#include "platform/qt/qt_own_window.h"
#include "platform/qt/x11_host_window.h"

namespace varnok {

namespace {

// The host window reports its size, exposures and end (an X window over an X connection of its
// own, or a Qt window of ours); the frames go to it through its present target.
class QtHostedSaverWindow : public HostedSaverWindow {
 public:
  QtHostedSaverWindow(std::unique_ptr<HostWindow> host, std::unique_ptr<HostPresentTarget> target)
      : host_(std::move(host)), target_(std::move(target)) {
    host_->onExposed = [this](const QRegion& region) { target_->Redraw(FromQRegion(region)); };
    // Frames keep the size they were made for until the run makes new ones; what lies beyond
    // them stays the daemon's black.
    host_->onResized = [this](QSize size) { target_->SetClientSize(size); };
    host_->onDestroyed = [this] {
      if (onGone) onGone();
    };
  }

  Size ClientSize() const override { return FromQSize(host_->Size()); }
  ddraw::WindowHandle Handle() override { return target_->Handle(); }
  ddraw::SurfaceAllocator* Allocator() override { return target_->Allocator(); }
  void SetOverlay(const RgbImage& picture) override { target_->SetOverlay(ToQImage(picture)); }
  void ClearOverlay() override { target_->ClearOverlay(); }

 private:
  std::unique_ptr<HostWindow> host_;
  std::unique_ptr<HostPresentTarget> target_;
};

}  // namespace

std::unique_ptr<HostedSaverWindow> HostedSaverWindow::Open(uint32_t id, Fault& fault) {
  auto host = X11HostWindow::Open(id);
  if (!host) {
    fault = Fault::kNoWindow;
    return nullptr;
  }
  auto target = HostPresentTarget::ForWindow(id, host->Size());
  if (!target) {
    fault = Fault::kWrongVisual;
    return nullptr;
  }
  fault = Fault::kNone;
  return std::make_unique<QtHostedSaverWindow>(std::move(host), std::move(target));
}

std::unique_ptr<HostedSaverWindow> HostedSaverWindow::OpenOwn(const std::string& title) {
  QtOwnWindow own = OpenQtOwnWindow(title);
  return std::make_unique<QtHostedSaverWindow>(std::move(own.window), std::move(own.target));
}

}  // namespace varnok
