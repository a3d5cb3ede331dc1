#include "platform/qt/host_present_target.h"

#include <cstring>

namespace varnok {

std::unique_ptr<HostPresentTarget> HostPresentTarget::ForWindow(unsigned long window, QSize size) {
  auto x11 = X11Output::ForWindow(window);
  if (!x11) return nullptr;
  return std::unique_ptr<HostPresentTarget>(new HostPresentTarget(std::move(x11), size));
}

HostPresentTarget::HostPresentTarget(std::unique_ptr<X11Output> x11, QSize size)
    : x11_(std::move(x11)), size_(size) {}

void HostPresentTarget::Present(const std::shared_ptr<const ddraw::PixelMemory>& pixels,
                                const Region& region, Point origin) {
  last_ = pixels;
  lastOrigin_ = origin;
  x11_->Put(*pixels, region, origin);
  PutOverlay(region.Translated(origin));
}

void HostPresentTarget::Redraw(const Region& region) {
  if (last_) {
    const Region source =
        region.Translated({-lastOrigin_.x, -lastOrigin_.y}) & Rect::FromSize(last_->Size());
    if (!source.IsEmpty()) x11_->Put(*last_, source, lastOrigin_);
  }
  PutOverlay(region);
}

void HostPresentTarget::SetOverlay(const QImage& picture) {
  if (picture.isNull() || size_.isEmpty()) return;
  QImage fitted = picture;
  // A preview pane is smaller than the splash: it is shrunk, keeping its shape.
  if (picture.width() > size_.width() || picture.height() > size_.height()) {
    fitted = picture.scaled(size_, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  fitted = fitted.convertToFormat(QImage::Format_RGB32);
  auto pixels = ddraw::HeapPixels::Create(fitted.width(), fitted.height());
  if (!pixels) return;
  for (int y = 0; y < fitted.height(); ++y) {
    std::memcpy(pixels->Row(y), fitted.constScanLine(y), static_cast<size_t>(fitted.width()) * 4);
  }
  overlay_ = std::move(pixels);
  overlayOrigin_ = {(size_.width() - fitted.width()) / 2, (size_.height() - fitted.height()) / 2};
  PutOverlay(Rect{0, 0, size_.width(), size_.height()});
}

void HostPresentTarget::ClearOverlay() {
  if (!overlay_) return;
  const Rect was{overlayOrigin_.x, overlayOrigin_.y, overlay_->Width(), overlay_->Height()};
  overlay_.reset();
  Redraw(was);
}

void HostPresentTarget::PutOverlay(const Region& region) {
  if (!overlay_) return;
  const Rect place{overlayOrigin_.x, overlayOrigin_.y, overlay_->Width(), overlay_->Height()};
  const Region part = (region & place).Translated({-overlayOrigin_.x, -overlayOrigin_.y});
  if (!part.IsEmpty()) x11_->Put(*overlay_, part, overlayOrigin_);
}

}  // namespace varnok
