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
                                const QRegion& region, QPoint origin) {
  last_ = pixels;
  lastOrigin_ = origin;
  x11_->Put(*pixels, region, origin);
  PutOverlay(region.translated(origin));
}

void HostPresentTarget::Redraw(const QRegion& region) {
  if (last_) {
    const QRect frame(QPoint(0, 0), last_->Size());
    const QRegion source = region.translated(-lastOrigin_) & frame;
    if (!source.isEmpty()) x11_->Put(*last_, source, lastOrigin_);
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
  overlayOrigin_ =
      QPoint((size_.width() - fitted.width()) / 2, (size_.height() - fitted.height()) / 2);
  PutOverlay(QRegion(QRect(QPoint(0, 0), size_)));
}

void HostPresentTarget::ClearOverlay() {
  if (!overlay_) return;
  const QRect was(overlayOrigin_, overlay_->Size());
  overlay_.reset();
  Redraw(was);
}

void HostPresentTarget::PutOverlay(const QRegion& region) {
  if (!overlay_) return;
  const QRegion part =
      (region & QRect(overlayOrigin_, overlay_->Size())).translated(-overlayOrigin_);
  if (!part.isEmpty()) x11_->Put(*overlay_, part, overlayOrigin_);
}

}  // namespace varnok
