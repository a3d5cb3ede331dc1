/*
 * Tests of the pixel routines: stretched sampling, keyed copies, the changed region a copy
 * reports, moves and stretches within one surface, and fitting a 320 x 240 picture onto a screen.
 * Numbered gives every pixel its own coordinates, and SrcX and SrcY read them back, so each check
 * can tell which source pixel reached a destination pixel. Each test makes surfaces with
 * HeapPixels::Create, copies with StretchCopy or MoveCopy, and reads the result row by row through
 * Row.
 */
#include "platform/ddraw/raster.h"

#include <gtest/gtest.h>

namespace varnok::ddraw {
namespace {

// Each pixel holds its own coordinates, so a copy shows where every pixel came from.
std::unique_ptr<HeapPixels> Numbered(int w, int h) {
  auto p = HeapPixels::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p->Row(y)[x] = 0xFF000000u | (x << 8) | y;
  return p;
}
int SrcX(uint32_t p) {
  return (p >> 8) & 0xFF;
}
int SrcY(uint32_t p) {
  return p & 0xFF;
}

// The cases fit sampling at (i + 0.5) * srcLen / destLen, rounded down: for 4 -> 5, i = 3 gives
// 2.8, so 2, and i = 4 gives 3.6, so 3; for 8 -> 4, i = 0 gives 1.
TEST(StretchCopy, SamplesTheSourcePixelUnderEachDestinationPixelCentre) {
  struct Case {
    int srcLen, destLen;
    std::vector<int> expected;
  };
  // 2x repeats every pixel; 1.25x (design grid to 640 x 480) repeats every fourth; shrinking
  // drops evenly.
  const std::vector<Case> cases = {
      {4, 8, {0, 0, 1, 1, 2, 2, 3, 3}},
      {4, 5, {0, 1, 2, 2, 3}},
      {8, 4, {1, 3, 5, 7}},
      {3, 3, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    auto from = Numbered(c.srcLen, c.srcLen);
    auto to = HeapPixels::Create(c.destLen, c.destLen);
    StretchCopy(*to, Rect{0, 0, c.destLen, c.destLen}, *from, Rect{0, 0, c.srcLen, c.srcLen});
    // Row 0 across checks the x mapping and column 0 down checks the y mapping, so one square
    // covers both axes.
    for (int i = 0; i < c.destLen; ++i) {
      EXPECT_EQ(SrcX(to->Row(0)[i]), c.expected[i]) << c.srcLen << "->" << c.destLen << " x " << i;
      EXPECT_EQ(SrcY(to->Row(i)[0]), c.expected[i]) << c.srcLen << "->" << c.destLen << " y " << i;
    }
  }
}

TEST(StretchCopy, NeverReadsOutsideTheSourceRectangleNorWritesOutsideTheDestination) {
  auto from = Numbered(20, 20);
  auto to = HeapPixels::Create(30, 30);
  // The width stretches from 5 to 13 while the height shrinks from 9 to 7, so each axis is scaled
  // on its own; pixels outside the destination must still read 0 afterwards.
  StretchCopy(*to, Rect{5, 6, 13, 7}, *from, Rect{4, 3, 5, 9});
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      const uint32_t p = to->Row(y)[x];
      if (Rect{5, 6, 13, 7}.Contains(Point{x, y})) {
        EXPECT_TRUE((Rect{4, 3, 5, 9}.Contains(Point{SrcX(p), SrcY(p)}))) << x << "," << y;
      } else {
        EXPECT_EQ(p, 0u) << x << "," << y;
      }
    }
  }
}

// What a copy reports as changed has to hold every changed pixel, or the screen goes stale.
TEST(StretchCopy, ReportsWhereThePixelsChangedAndNothingWhenTheyDidNot) {
  auto cell = Numbered(10, 10);
  auto to = HeapPixels::Create(100, 100);
  const Rect dest{5, 7, 75, 75};  // a 7.5 scale, as on a 3840-pixel screen
  // A first copy onto an empty surface changes every pixel of dest, so exactly dest is reported;
  // repeating it changes nothing and must report an empty region.
  EXPECT_TRUE(StretchCopy(*to, dest, *cell, Rect{0, 0, 10, 10}).SamePixels(dest));
  EXPECT_TRUE(StretchCopy(*to, dest, *cell, Rect{0, 0, 10, 10}).IsEmpty());

  // Source pixel (3, 6) now differs, so only the destination block it maps to should change.
  cell->Row(6)[3] = 0xFFFFFFFFu;  // one source pixel: a block of about 7.5 x 7.5 on screen
  auto before = HeapPixels::Create(100, 100);
  // A snapshot of the screen before the copy, so changed pixels can be found by comparison.
  MoveCopy(*before, {0, 0}, *to, Rect{0, 0, 100, 100});
  const Region changed = StretchCopy(*to, dest, *cell, Rect{0, 0, 10, 10});
  int changedPixels = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      if (to->Row(y)[x] == before->Row(y)[x]) continue;
      ++changedPixels;
      EXPECT_TRUE(changed.Contains(Point{x, y})) << x << "," << y;
    }
  }
  // At a 7.5 scale one source pixel covers at least 7 x 7 = 49 destination pixels, and its columns
  // span at most 8.
  EXPECT_GE(changedPixels, 49);
  EXPECT_LE(changed.Bounds().width, 8);
  EXPECT_LE(changed.Bounds().height, 16);

  // Copying the same pixels again with a key changes nothing, so nothing may be reported.
  EXPECT_TRUE(StretchCopy(*to, dest, *cell, Rect{0, 0, 10, 10}, KeyRange{0, 0}).IsEmpty());
}

TEST(StretchCopy, KeyedCopyLeavesKeyColoursOut) {
  auto from = HeapPixels::Create(4, 1);
  const uint32_t src[4] = {0xFF000000u, 0xFF010000u, 0x00000000u, 0xFFFFFFFFu};
  std::copy(src, src + 4, from->Row(0));
  auto to = HeapPixels::Create(8, 1);
  std::fill_n(to->Row(0), 8, 0xFF123456u);
  StretchCopy(*to, Rect{0, 0, 8, 1}, *from, Rect{0, 0, 4, 1}, KeyRange{0, 0});
  // Both opaque black and all-zero pixels are left out under KeyRange{0, 0}, while 0xFF010000 is
  // copied, so the alpha byte plays no part in the match; each source pixel fills two destination
  // pixels.
  const uint32_t expected[8] = {0xFF123456u, 0xFF123456u, 0xFF010000u, 0xFF010000u,
                                0xFF123456u, 0xFF123456u, 0xFFFFFFFFu, 0xFFFFFFFFu};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(to->Row(0)[x], expected[x]) << x;
}

// Moves within one surface must give what a copy from an untouched snapshot gives.
TEST(MoveCopy, OverlappingMovesWithinOneSurfaceMatchACopyFromASnapshot) {
  struct Case {
    Point at;
    Rect src;
  };
  const std::vector<Case> cases = {
      {{0, 0}, Rect{0, 3, 16, 12}},  // up, as the reveal pushes the old picture
      {{0, 4}, Rect{0, 1, 16, 12}},  // down
      {{3, 2}, Rect{0, 2, 12, 5}},   // right within the same rows
      {{0, 2}, Rect{3, 2, 12, 5}},   // left within the same rows
      {{2, 3}, Rect{4, 1, 9, 9}},    // diagonal
  };
  for (const Case& c : cases) {
    auto surface = Numbered(16, 16);
    auto snapshot = Numbered(16, 16);
    auto expected = Numbered(16, 16);
    // The expected result is copied from a second, untouched surface.
    MoveCopy(*expected, c.at, *snapshot, c.src);
    // Source and destination share pixels here; copying in a fixed row or column order would read
    // pixels this same move has already overwritten, as when moving down by 3 rows.
    MoveCopy(*surface, c.at, *surface, c.src);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        ASSERT_EQ(surface->Row(y)[x], expected->Row(y)[x])
            << "move to " << c.at.x << "," << c.at.y << " pixel " << x << "," << y;
  }
}

TEST(StretchCopy, StretchWithinOneSurfaceReadsTheSourceAsItWas) {
  auto surface = Numbered(16, 16);
  auto snapshot = Numbered(16, 16);
  auto expected = Numbered(16, 16);
  StretchCopy(*expected, Rect{2, 2, 12, 12}, *snapshot, Rect{0, 0, 6, 6});
  // The destination {2, 2, 12, 12} covers the whole source {0, 0, 6, 6}, so the source has to be
  // read as it was before any write.
  StretchCopy(*surface, Rect{2, 2, 12, 12}, *surface, Rect{0, 0, 6, 6});
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(surface->Row(y)[x], expected->Row(y)[x]);
}

TEST(FittedRect, KeepsThePictureShapeAndCentresIt) {
  struct Case {
    Size surface;
    Rect expected;
  };
  const std::vector<Case> cases = {
      {{640, 480}, Rect{0, 0, 640, 480}},       {{1024, 768}, Rect{0, 0, 1024, 768}},
      {{1920, 1080}, Rect{240, 0, 1440, 1080}}, {{3840, 2160}, Rect{480, 0, 2880, 2160}},
      {{1280, 1024}, Rect{0, 32, 1280, 960}},   {{320, 240}, Rect{0, 0, 320, 240}},
  };
  // The picture is scaled by the smaller ratio and centred: for 1920 x 1080, 1080 / 240 = 4.5
  // gives 1440 wide and (1920 - 1440) / 2 = 240 on the left; for 1280 x 1024, 1280 / 320 = 4 gives
  // 960 high and 32 above.
  for (const Case& c : cases)
    EXPECT_EQ(FittedRect({320, 240}, c.surface), c.expected) << c.surface.width;
}

TEST(DrawFitted, BlackAroundThePictureAndThePictureFillsItsPlace) {
  const RgbImage picture(320, 240, Rgb(200, 100, 50));
  auto surface = HeapPixels::Create(1920, 1080);
  // Row 0 starts white, so the checks show that the borders are painted black and not just left as
  // they were.
  std::fill_n(surface->Row(0), 1920, 0xFFFFFFFFu);  // leftovers of an earlier frame
  DrawFitted(*surface, picture);
  const RgbImage view = surface->Copy();
  EXPECT_EQ(view.Pixel(0, 0), Rgb(0, 0, 0));
  // Samples sit one pixel either side of the picture's edges at x 240 and 1679, which follow from
  // the fitted rectangle for 1920 x 1080.
  EXPECT_EQ(view.Pixel(239, 540), Rgb(0, 0, 0));
  EXPECT_EQ(view.Pixel(240, 0), Rgb(200, 100, 50));
  EXPECT_EQ(view.Pixel(1679, 1079), Rgb(200, 100, 50));
  EXPECT_EQ(view.Pixel(1680, 540), Rgb(0, 0, 0));
}

}  // namespace
}  // namespace varnok::ddraw
