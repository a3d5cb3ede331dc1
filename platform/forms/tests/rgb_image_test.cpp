// The drawing primitives the owner-drawn parts use.
#include "platform/image/rgb_image.h"

#include <gtest/gtest.h>

namespace varnok {
namespace {

constexpr Colour kInk = Rgb(1, 2, 3);

// The pixels set in a 6 x 6 picture, as rows of '#' and '.'.
std::string Shape(const RgbImage& img) {
  std::string s;
  for (int y = 0; y < img.Height(); ++y) {
    for (int x = 0; x < img.Width(); ++x) s += img.Pixel(x, y) == kInk ? '#' : '.';
    s += '\n';
  }
  return s;
}

TEST(RgbImage, LinesLeaveOutTheirEndAndBoxesCoverBothCorners) {
  struct Case {
    const char* what;
    void (*draw)(RgbImage&);
    const char* shape;
  };
  // Lines set their start pixel but not their end pixel, so a line from a point to itself sets
  // nothing. Boxes cover both corners, their corners may be given in either order, and they are
  // cut at the image edges.
  const Case cases[] = {
      {"across", [](RgbImage& i) { DrawLine(i, 0, 1, 4, 1, kInk); },
       "......\n####..\n......\n......\n......\n......\n"},
      {"backwards up", [](RgbImage& i) { DrawLine(i, 2, 4, 2, 0, kInk); },
       "......\n..#...\n..#...\n..#...\n..#...\n......\n"},
      {"diagonal", [](RgbImage& i) { DrawLine(i, 0, 0, 3, 3, kInk); },
       "#.....\n.#....\n..#...\n......\n......\n......\n"},
      {"a point", [](RgbImage& i) { DrawLine(i, 2, 2, 2, 2, kInk); },
       "......\n......\n......\n......\n......\n......\n"},
      {"outline", [](RgbImage& i) { DrawBox(i, 1, 1, 4, 3, kInk, false); },
       "......\n.####.\n.#..#.\n.####.\n......\n......\n"},
      {"filled, corners swapped", [](RgbImage& i) { DrawBox(i, 4, 3, 3, 4, kInk, true); },
       "......\n......\n......\n...##.\n...##.\n......\n"},
      {"clipped at the edges", [](RgbImage& i) { DrawBox(i, -2, -2, 7, 0, kInk, true); },
       "######\n......\n......\n......\n......\n......\n"},
  };
  for (const Case& c : cases) {
    // Every case starts from a fresh 6 x 6 image filled with 0.
    RgbImage img(6, 6, 0);
    c.draw(img);
    EXPECT_EQ(Shape(img), c.shape) << c.what;
  }
}

TEST(RgbImage, ResizeKeepsTheCornerAndFillsTheRest) {
  RgbImage img(2, 2, kInk);
  // The old top-left 2 x 1 stays kInk, and the new third column takes the fill 7.
  img.Resize(3, 1, 7);
  EXPECT_EQ(img.Width(), 3);
  EXPECT_EQ(img.Pixel(0, 0), kInk);
  EXPECT_EQ(img.Pixel(1, 0), kInk);
  EXPECT_EQ(img.Pixel(2, 0), 7u);
}

TEST(RgbImage, StretchSamplesTheNearestPixel) {
  RgbImage from(2, 1);
  from.SetPixel(0, 0, 10);
  from.SetPixel(1, 0, 20);
  RgbImage to(5, 2, 0);
  // Two source pixels stretched over 4 columns: columns 0 and 1 take the first, 2 and 3 the
  // second; column 4 is left at 0.
  StretchPicture(to, 0, 0, 4, 2, from);
  EXPECT_EQ(to.Pixel(0, 1), 10u);
  EXPECT_EQ(to.Pixel(1, 1), 10u);
  EXPECT_EQ(to.Pixel(2, 0), 20u);
  EXPECT_EQ(to.Pixel(3, 0), 20u);
  EXPECT_EQ(to.Pixel(4, 0), 0u) << "outside the rectangle";
}

TEST(RgbImage, BlendMixesByAlphaRoundingAsCompositingDoes) {
  RgbImage img(2, 1, Rgb(0, 0, 255));
  img.SetPixel(1, 0, Rgb(118, 118, 118));
  // Alpha 150 leans the result towards the blended colour; the expected values fix the rounding.
  BlendRect(img, 0, 0, 2, 1, Rgb(239, 239, 239), 150);
  EXPECT_EQ(img.Pixel(0, 0), Rgb(141, 141, 246));
  EXPECT_EQ(img.Pixel(1, 0), Rgb(190, 190, 190)) << "a shadow line under the greying veil";
}

}  // namespace
}  // namespace varnok
