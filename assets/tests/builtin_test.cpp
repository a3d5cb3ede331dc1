// The pictures built into the program: sizes the forms rely on, and the looks the dialogs need
// (dark where white text sits on them, a red emblem on black for the preview).
#include <gtest/gtest.h>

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

struct Area {
  int x, y, w, h;
};

// Grey level as the desktop computes it: (11 red + 16 green + 5 blue) / 32.
int Gray(Colour c) {
  return (Red(c) * 11 + Green(c) * 16 + Blue(c) * 5) / 32;
}

Stats Luma(const RgbImage& img, const Area& area) {
  double sum = 0, sq = 0;
  int n = 0;
  for (int y = area.y; y < area.y + area.h; ++y)
    for (int x = area.x; x < area.x + area.w; ++x) {
      const double g = Gray(img.Pixel(x, y));
      sum += g;
      sq += g * g;
      ++n;
    }
  const double mean = sum / n;
  return {mean, std::sqrt(std::max(0.0, sq / n - mean * mean))};
}

// Needs no toolkit: the pictures are compiled in.
TEST(BuiltinPictures, HaveTheSizesTheFormsUse) {
  for (const PictureCase& c : kPictures) {
    const RgbImage img = BuiltinPicture(c.id);
    ASSERT_FALSE(img.IsNull()) << c.id;
    EXPECT_EQ(img.Width(), c.width) << c.id;
    EXPECT_EQ(img.Height(), c.height) << c.id;
    EXPECT_GT(Luma(img, {0, 0, img.Width(), img.Height()}).deviation, 5.0)
        << c.id << " is a flat colour";
  }
}

TEST(BuiltinPictures, PreviewIsARedEmblemOnBlack) {
  const RgbImage img = BuiltinPicture(Preview);
  int red = 0;
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) {
      const Colour p = img.Pixel(x, y);
      if (Red(p) > 120 && Red(p) > 3 * Green(p) && Red(p) > 3 * Blue(p)) ++red;
    }
  EXPECT_GT(red, 800);
  for (auto [x, y] : {std::pair{0, 0}, {124, 0}, {0, 93}, {124, 93}})
    EXPECT_LT(Gray(img.Pixel(x, y)), 12);
}

// White labels stay readable: the parts of the backgrounds under them are dark and even.
TEST(BuiltinPictures, TextAreasAreDarkAndCalm) {
  struct TextArea {
    BuiltinPictureId id;
    Area rect;
    double maxMean, maxDeviation;
  };
  const TextArea areas[] = {
      {SetupBackground, {0, 0, 340, 382}, 75, 40},    // the dialog's client area
      {AboutBackground, {96, 64, 390, 158}, 60, 25},  // version and notice labels
      {EnterPassBackground, {0, 0, 277, 143}, 70, 35},
  };
  for (const TextArea& a : areas) {
    const Stats s = Luma(BuiltinPicture(a.id), a.rect);
    EXPECT_LE(s.mean, a.maxMean) << a.id;
    EXPECT_LE(s.deviation, a.maxDeviation) << a.id;
  }
}

TEST(BuiltinPictures, ProgramIconComesInTheDesktopSizes) {
  const std::vector<RgbImage> icon = ProgramIcon();
  ASSERT_EQ(icon.size(), 7u);
  const int sizes[] = {16, 24, 32, 48, 64, 128, 256};
  for (size_t i = 0; i < icon.size(); ++i) {
    EXPECT_EQ(icon[i].Width(), sizes[i]);
    EXPECT_EQ(icon[i].Height(), sizes[i]);
  }
  // Round: transparent corners, opaque middle (the opacity is the top byte).
  const RgbImage& big = icon.back();
  EXPECT_EQ(big.Pixel(0, 0) >> 24, 0u);
  EXPECT_EQ(big.Pixel(128, 128) >> 24, 255u);
}

}  // namespace
}  // namespace varnok
