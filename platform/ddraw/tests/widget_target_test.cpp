// Frames shown on a widget where they cannot go straight to an X server (here Qt's offscreen
// platform; on a desktop, Wayland or an unusual visual): black, with the frame where it belongs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QWidget>

#include "platform/ddraw/device.h"
#include "platform/qt/widget_present_target.h"
#include "platform/testing/fake_platform.h"

namespace varnok::ddraw {
namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "widget_target_test";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

class FrameWidget : public QWidget {
 public:
  FrameWidget() { target = std::make_unique<WidgetPresentTarget>(this); }
  std::unique_ptr<WidgetPresentTarget> target;

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter painter(this);
    target->Paint(painter, e->region());
  }
};

TEST(WidgetPresentTarget, PaintsThePresentedFrameAtItsPlaceOnBlack) {
  App();
  ASSERT_FALSE(WidgetPresentTarget::CanPaintDirectly());
  FakePlatform fp;
  FrameWidget widget;
  widget.resize(200, 100);
  EXPECT_EQ(widget.target->ClientSize(), (Size{200, 100}));

  auto dd = DirectDrawCreate();
  auto primary = dd->CreateSurface({DDSD_CAPS, DDSCAPS_PRIMARYSURFACE});
  auto back =
      dd->CreateSurface({DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH, DDSCAPS_OFFSCREENPLAIN, 64, 48});
  const RgbImage picture(64, 48, Rgb(10, 200, 30));
  back->DrawPicture(picture);
  primary->SetWindow(widget.target->Handle());
  primary->Blt({30, 20, 64, 48}, *back, {0, 0, 64, 48}, DDBLT_WAIT);

  const QImage shown = widget.grab().toImage();
  EXPECT_EQ(shown.pixel(30, 20), qRgb(10, 200, 30));
  EXPECT_EQ(shown.pixel(93, 67), qRgb(10, 200, 30));
  for (QPoint p : {QPoint(29, 20), QPoint(94, 67), QPoint(30, 19), QPoint(93, 68), QPoint(0, 0),
                   QPoint(199, 99)})
    EXPECT_EQ(shown.pixel(p), qRgb(0, 0, 0)) << p.x() << "," << p.y();
}

}  // namespace
}  // namespace varnok::ddraw
