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
    QPalette black = widget_->palette();
    black.setColor(QPalette::Window, Qt::black);
    widget_->setPalette(black);
    widget_->setAutoFillBackground(true);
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
  last_ = pixels;
  lastOrigin_ = origin;
  if (x11_) {
    x11_->Put(*pixels, region, origin);
  } else {
    widget_->update(ToWidget(ToQRegion(region.Translated(origin))));
  }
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
  painter.fillRect(widgetRegion.boundingRect(), Qt::black);
  if (!last_) return;
  QImage frame(last_->Data(), last_->Width(), last_->Height(), last_->BytesPerLine(),
               QImage::Format_RGB32);
  const qreal dpr = widget_->devicePixelRatioF();
  frame.setDevicePixelRatio(dpr);
  painter.drawImage(QPointF(lastOrigin_.x / dpr, lastOrigin_.y / dpr), frame);
}

}  // namespace varnok
