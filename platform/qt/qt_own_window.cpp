/*
 * Builds the saver's own top-level window from two parts. OwnWidget is the QWidget that Qt shows,
 * resizes and closes. OwnTarget paints the frames through a WidgetPresentTarget and draws the
 * overlay over them. OpenQtOwnWindow links the two: the widget calls the target's Paint, and the
 * target asks the widget for updates. It then waits until the compositor has exposed the window,
 * so the size the run reads is the one given. All sizes reported to the run are in device pixels.
 */
#include "platform/qt/qt_own_window.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "platform/desktop/hosted_saver_window.h"
#include "platform/qt/widget_present_target.h"

namespace varnok {

namespace {

// Frames painted by Qt, with the overlay over them.
class OwnTarget : public HostPresentTarget {
 public:
  // The frames are painted on the same widget that shows the overlay.
  explicit OwnTarget(QWidget* widget) : widget_(widget), frames_(widget) {}

  ddraw::SurfaceAllocator* Allocator() override { return frames_.Allocator(); }
  Size ClientSize() const override { return frames_.ClientSize(); }
  // The widget's own size is read when needed.
  void SetClientSize(QSize) override {}
  void Present(const std::shared_ptr<const ddraw::PixelMemory>& pixels, const Region& region,
               Point origin) override {
    frames_.Present(pixels, region, origin);
  }
  // Qt repaints what was uncovered by itself; this asks for all of it again.
  void Redraw(const Region&) override { widget_->update(); }

  void SetOverlay(const QImage& picture) override {
    const Size size = ClientSize();
    QPoint origin;
    // The picture and its origin come from FitOverlay for the current client size. They are kept
    // until the next SetOverlay or ClearOverlay call.
    overlay_ = FitOverlay(picture, QSize(size.width, size.height), origin);
    overlayOrigin_ = origin;
    widget_->update();
  }
  void ClearOverlay() override {
    overlay_ = QImage();
    widget_->update();
  }

  void Paint(QPainter& painter, const QRegion& region) {
    frames_.Paint(painter, region);
    if (overlay_.isNull()) return;
    // The overlay is held in device pixels. Giving it the widget's ratio draws one picture pixel
    // per device pixel. Dividing the origin converts it to logical units: at ratio 2, origin (100,
    // 40) is drawn at (50, 20).
    const qreal dpr = widget_->devicePixelRatioF();
    QImage shown = overlay_;
    shown.setDevicePixelRatio(dpr);
    painter.drawImage(QPointF(overlayOrigin_.x() / dpr, overlayOrigin_.y() / dpr), shown);
  }

 private:
  QWidget* widget_;
  WidgetPresentTarget frames_;
  QImage overlay_;
  QPoint overlayOrigin_;
};

class OwnWidget : public QWidget, public HostWindow {
 public:
  explicit OwnWidget(const std::string& title) {
    setWindowTitle(QString::fromStdString(title));
    // Qt does not clear the background before paintEvent, so each paint must cover its whole
    // region.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QSize size(800, 600);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      size = size.boundedTo(screen->size());
    }
    resize(size);
  }

  void SetTarget(OwnTarget* target) { target_ = target; }

  // Device pixels, rounded. A width of 801 at ratio 1.25 gives 1001.
  QSize Size() const override {
    const qreal dpr = devicePixelRatioF();
    return {static_cast<int>(std::lround(width() * dpr)),
            static_cast<int>(std::lround(height() * dpr))};
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter painter(this);
    if (target_) {
      target_->Paint(painter, e->region());
    } else {
      // Until SetTarget is called, the window shows black.
      painter.fillRect(e->rect(), Qt::black);
    }
  }
  void resizeEvent(QResizeEvent*) override {
    if (onResized) onResized(Size());
  }
  void closeEvent(QCloseEvent* e) override {
    e->accept();
    // onDestroyed runs once only, though each close event is accepted.
    if (gone_) return;
    gone_ = true;
    if (onDestroyed) onDestroyed();
  }

 private:
  OwnTarget* target_ = nullptr;
  bool gone_ = false;
};

}  // namespace

bool WindowsAreX11() {
  // "xcb" is the name of Qt's X11 platform plugin.
  return QGuiApplication::platformName() == QLatin1String("xcb");
}

QtOwnWindow OpenQtOwnWindow(const std::string& title) {
  auto widget = std::make_unique<OwnWidget>(title);
  auto target = std::make_unique<OwnTarget>(widget.get());
  widget->SetTarget(target.get());
  widget->show();
  // A compositor gives the window its size when it first shows it (a tiling one fills its
  // place): the frames are made for that size, not for the one asked for.
  QElapsedTimer waited;
  waited.start();
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    const QWindow* window = widget->windowHandle();
    // Checked every 10 ms while other events run. After more than 2000 ms without exposure, the
    // run goes on at whatever size the widget has.
    if ((window && window->isExposed()) || waited.elapsed() > 2000) loop.quit();
  });
  poll.start(10);
  loop.exec();
  QtOwnWindow own;
  // The widget and target hold raw pointers to each other, so the pair must be kept and destroyed
  // together.
  own.window = std::move(widget);
  own.target = std::move(target);
  return own;
}

}  // namespace varnok
