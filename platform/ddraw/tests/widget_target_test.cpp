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

// Qt paints after the frame loop has moved on: a frame put together from two surfaces (a sprite
// shown from its own surface, then the scene from the back surface elsewhere) shows both, and a
// surface drawn on after it was shown shows what it held then until it is shown again.
TEST(WidgetPresentTarget, AFrameFromSeveralSurfacesShowsEachWhereItWasPut) {
  App();
  FakePlatform fp;
  FrameWidget widget;
  widget.resize(200, 100);
  auto dd = DirectDrawCreate();
  auto primary = dd->CreateSurface({DDSD_CAPS, DDSCAPS_PRIMARYSURFACE});
  const auto offscreen = [&](Colour colour) {
    auto s =
        dd->CreateSurface({DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH, DDSCAPS_OFFSCREENPLAIN, 40, 40});
    s->DrawPicture(RgbImage(40, 40, colour));
    return s;
  };
  auto sprite = offscreen(Rgb(250, 200, 40));
  auto back = offscreen(Rgb(20, 40, 160));
  primary->SetWindow(widget.target->Handle());
  primary->Blt({10, 10, 40, 40}, *sprite, {0, 0, 40, 40}, DDBLT_WAIT);
  primary->Blt({120, 30, 40, 40}, *back, {0, 0, 40, 40}, DDBLT_WAIT);
  back->DrawPicture(RgbImage(40, 40, Rgb(255, 0, 0)));  // the next frame, not yet shown

  const QImage shown = widget.grab().toImage();
  EXPECT_EQ(shown.pixel(10, 10), qRgb(250, 200, 40)) << "the sprite's own surface";
  EXPECT_EQ(shown.pixel(49, 49), qRgb(250, 200, 40));
  EXPECT_EQ(shown.pixel(120, 30), qRgb(20, 40, 160)) << "the back surface as it was shown";
  EXPECT_EQ(shown.pixel(159, 69), qRgb(20, 40, 160));
  EXPECT_EQ(shown.pixel(80, 50), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace varnok::ddraw
