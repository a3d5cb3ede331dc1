#include "platform/qt/widget_present_target.h"

#include <QGuiApplication>
#include <cmath>

#include "platform/qt/qt_image.h"

namespace varnok {

bool WidgetPresentTarget::CanPaintDirectly() {
  return QGuiApplication::platformName() == QLatin1String("xcb");
}

WidgetPresentTarget::WidgetPresentTarget(QWidget* widget) : widget_(widget) {
  if (CanPaintDirectly()) {
    // Qt keeps no back buffer for a widget painted on screen: no second copy of every frame.
    widget_->setAttribute(Qt::WA_PaintOnScreen);
    widget_->setAttribute(Qt::WA_NoSystemBackground);
    widget_->setAttribute(Qt::WA_OpaquePaintEvent);
    x11_ = X11Output::ForWindow(widget_->winId());
    if (x11_) {
      X11Output::MakeBackgroundBlack(widget_->winId());
    } else {
      widget_->setAttribute(Qt::WA_PaintOnScreen, false);
      widget_->setAttribute(Qt::WA_NoSystemBackground, false);
    }
  }
  if (!x11_) {
    // Paint fills what it does not cover itself: Qt clears nothing first.
    widget_->setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette black = widget_->palette();
    black.setColor(QPalette::Window, Qt::black);
    widget_->setPalette(black);
  }
}

Size WidgetPresentTarget::ClientSize() const {
  const qreal dpr = widget_->devicePixelRatioF();
  return {static_cast<int>(std::lround(widget_->width() * dpr)),
          static_cast<int>(std::lround(widget_->height() * dpr))};
}

QRegion WidgetPresentTarget::ToDevice(const QRegion& widgetRegion) const {
  const qreal dpr = widget_->devicePixelRatioF();
  if (dpr == 1.0) return widgetRegion;
  QRegion device;
  for (const QRect& r : widgetRegion) {
    device += QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr).toAlignedRect();
  }
  return device;
}

QRegion WidgetPresentTarget::ToWidget(const QRegion& deviceRegion) const {
  const qreal dpr = widget_->devicePixelRatioF();
  if (dpr == 1.0) return deviceRegion;
  QRegion logical;
  for (const QRect& r : deviceRegion) {
    logical += QRectF(r.x() / dpr, r.y() / dpr, r.width() / dpr, r.height() / dpr).toAlignedRect();
  }
  return logical;
}

void WidgetPresentTarget::Present(const std::shared_ptr<const ddraw::PixelMemory>& pixels,
                                  const Region& region, Point origin) {
  if (x11_) {
    last_ = pixels;
    lastOrigin_ = origin;
    x11_->Put(*pixels, region, origin);
    return;
  }
  const Size client = ClientSize();
  if (shown_.width() != client.width || shown_.height() != client.height) {
    QImage resized(client.width, client.height, QImage::Format_RGB32);
    resized.fill(Qt::black);
    if (!shown_.isNull()) QPainter(&resized).drawImage(0, 0, shown_);
    shown_ = std::move(resized);
  }
  const Rect window = Rect::FromSize(client);
  for (const Rect& r : region) {
    const Rect to =
        r.Intersected(Rect::FromSize(pixels->Size())).Translated(origin).Intersected(window);
    for (int y = 0; y < to.height; ++y) {
      const uint32_t* from = pixels->Row(to.top - origin.y + y) + (to.left - origin.x);
      auto* into = reinterpret_cast<uint32_t*>(shown_.scanLine(to.top + y)) + to.left;
      // Qt's 32-bit RGB wants the top byte set; a surface's pixels carry whatever top byte their
      // source had, and Qt drew some of those as black.
      for (int x = 0; x < to.width; ++x) into[x] = from[x] | 0xFF000000u;
    }
  }
  widget_->update(ToWidget(ToQRegion(region.Translated(origin))));
}

void WidgetPresentTarget::Redraw(const QRegion& widgetRegion) {
  if (!x11_ || !last_) return;
  const Region source =
      FromQRegion(ToDevice(widgetRegion)).Translated({-lastOrigin_.x, -lastOrigin_.y}) &
      Rect::FromSize(last_->Size());
  if (!source.IsEmpty()) x11_->Put(*last_, source, lastOrigin_);
}

void WidgetPresentTarget::Paint(QPainter& painter, const QRegion& widgetRegion) {
  painter.setClipRegion(widgetRegion);
  // Only what no frame covers is filled black: a black fill under a frame that changes on every
  // pass showed as black boxes (the window system took the pixels between the two).
  QRegion uncovered = widgetRegion;
  if (!shown_.isNull()) {
    QImage frame = shown_;  // shares the pixels
    frame.setDevicePixelRatio(widget_->devicePixelRatioF());
    painter.drawImage(QPointF(0, 0), frame);
    uncovered -= QRect(QPoint(0, 0), frame.deviceIndependentSize().toSize());
  }
  for (const QRect& r : uncovered) painter.fillRect(r, Qt::black);
}

}  // namespace varnok
