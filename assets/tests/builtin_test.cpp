// The pictures built into the program: sizes the forms rely on, and the looks the dialogs need
// (dark where white text sits on them, a red emblem on black for the preview).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <cmath>

#include "assets/builtin_pictures.h"

namespace varnok {
namespace {

struct PictureCase {
  BuiltinPictureId id;
  int width, height;
};

const PictureCase kPictures[] = {
    {Transition, 320, 240},          {Preview, 125, 94},
    {SetupBackground, 340, 422},     {AboutBackground, 488, 319},
    {EnterPassBackground, 488, 319}, {SplashPortrait, 81, 88},
    {WrongPassPortrait, 97, 88},
};

struct Stats {
  double mean, deviation;
};

Stats Luma(const QImage& img, const QRect& area) {
  double sum = 0, sq = 0;
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const double g = qGray(img.pixel(x, y));
      sum += g;
      sq += g * g;
      ++n;
    }
  const double mean = sum / n;
  return {mean, std::sqrt(std::max(0.0, sq / n - mean * mean))};
}

class BuiltinPictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) app_ = new QGuiApplication(argc, argv);
  }
  static QGuiApplication* app_;
};
QGuiApplication* BuiltinPictures::app_ = nullptr;

TEST_F(BuiltinPictures, HaveTheSizesTheFormsUse) {
  for (const PictureCase& c : kPictures) {
    const QImage img = BuiltinPicture(c.id);
    ASSERT_FALSE(img.isNull()) << c.id;
    EXPECT_EQ(img.size(), QSize(c.width, c.height)) << c.id;
    EXPECT_EQ(img.format(), QImage::Format_RGB32) << c.id;
    EXPECT_GT(Luma(img, img.rect()).deviation, 5.0) << c.id << " is a flat colour";
  }
}

TEST_F(BuiltinPictures, PreviewIsARedEmblemOnBlack) {
  const QImage img = BuiltinPicture(Preview);
  int red = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = img.pixel(x, y);
      if (qRed(p) > 120 && qRed(p) > 3 * qGreen(p) && qRed(p) > 3 * qBlue(p)) ++red;
    }
  EXPECT_GT(red, 800);
  for (QPoint corner : {QPoint(0, 0), QPoint(124, 0), QPoint(0, 93), QPoint(124, 93)})
    EXPECT_LT(qGray(img.pixel(corner)), 12);
}

// White labels stay readable: the parts of the backgrounds under them are dark and even.
TEST_F(BuiltinPictures, TextAreasAreDarkAndCalm) {
  struct Area {
    BuiltinPictureId id;
    QRect rect;
    double maxMean, maxDeviation;
  };
  const Area areas[] = {
      {SetupBackground, QRect(0, 0, 340, 382), 75, 40},    // the dialog's client area
      {AboutBackground, QRect(96, 64, 390, 158), 60, 25},  // version and notice labels
      {EnterPassBackground, QRect(0, 0, 277, 143), 70, 35},
  };
  for (const Area& a : areas) {
    const Stats s = Luma(BuiltinPicture(a.id), a.rect);
    EXPECT_LE(s.mean, a.maxMean) << a.id;
    EXPECT_LE(s.deviation, a.maxDeviation) << a.id;
  }
}

TEST_F(BuiltinPictures, ProgramIconComesInTheDesktopSizes) {
  const QIcon icon = ProgramIcon();
  const QList<QSize> sizes = icon.availableSizes();
  for (int s : {16, 24, 32, 48, 64, 128, 256}) EXPECT_TRUE(sizes.contains(QSize(s, s))) << s;
  // Round: transparent corners, opaque middle.
  const QImage big = icon.pixmap(256, 256).toImage();
  EXPECT_EQ(qAlpha(big.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(big.pixel(128, 128)), 255);
}

}  // namespace
}  // namespace varnok
