#include "platform/qt/monitor_covers.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include "platform/qt/widget_present_target.h"
#include "platform/qt/x11_output.h"

namespace varnok {

MonitorCover::MonitorCover(QScreen* screen)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus) {
  setMouseTracking(true);
  setScreen(screen);
  setGeometry(screen->geometry());
  if (WidgetPresentTarget::CanPaintDirectly()) {
    // The X server fills it: no drawing and no back buffer here at all.
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
    X11Output::MakeBackgroundBlack(winId());
    serverPaints_ = true;
  } else {
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
  }
}

void MonitorCover::ShowOverScreen() {
  // A Wayland client cannot place its windows; the compositor fills the output of the window's
  // screen with a full-screen one. Elsewhere the geometry set above places it.
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    showFullScreen();
  } else {
    show();
  }
}

QPaintEngine* MonitorCover::paintEngine() const {
  return serverPaints_ ? nullptr : QWidget::paintEngine();
}

bool MonitorCover::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
      if (onInput) onInput(e);
      return true;
    default:
      return QWidget::event(e);
  }
}

}  // namespace varnok
