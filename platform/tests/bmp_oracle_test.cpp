// The program's bitmap reader against Qt's, which the desktop program used before it: the same
// pixels for every kind of bitmap the reader takes.
#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "platform/image/bmp_decoder.h"
#include "platform/qt/qt_image.h"
#include "platform/tests/test_bitmaps.h"

namespace varnok {
namespace {

using testing::BmpKind;
using testing::MakeTestBitmap;

RgbImage DecodeWithQt(const std::string& bytes) {
  QImage img;
  EXPECT_TRUE(img.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                               static_cast<int>(bytes.size()), "BMP"));
  return FromQImage(img);
}

// The first pixel that differs, or an empty text.
std::string FirstDifference(const RgbImage& ours, const RgbImage& theirs) {
  if (ours.Width() != theirs.Width() || ours.Height() != theirs.Height()) {
    return "size " + std::to_string(ours.Width()) + "x" + std::to_string(ours.Height()) +
           " instead of " + std::to_string(theirs.Width()) + "x" + std::to_string(theirs.Height());
  }
  for (int y = 0; y < ours.Height(); ++y) {
    for (int x = 0; x < ours.Width(); ++x) {
      if (ours.Pixel(x, y) != theirs.Pixel(x, y)) {
        char text[80];
        std::snprintf(text, sizeof text, "(%d, %d) is %06x instead of %06x", x, y, ours.Pixel(x, y),
                      theirs.Pixel(x, y));
        return text;
      }
    }
  }
  return {};
}

// Every kind the reader takes, at odd sizes so that every depth has row padding. Qt reads no
// 52- or 56-byte header: for those it reads the same pixels behind a 40-byte header and masks.
TEST(BmpDecoder, MatchesQtOnEveryKindItReads) {
  const BmpKind kinds[] = {
      {"1-bit", 1, 40, false, {}, 0, 0},
      {"1-bit, a second palette", 1, 40, false, {}, 0, 0},
      {"4-bit", 4, 40, false, {}, 0, 0},
      {"4-bit, 6 colours", 4, 40, false, {}, 6, 0},
      {"8-bit", 8, 40, false, {}, 0, 0},
      {"8-bit, 17 colours, gap before the pixels", 8, 40, false, {}, 17, 6},
      {"8-bit, 124-byte header", 8, 124, false, {}, 0, 0},
      {"16-bit 5-5-5", 16, 40, false, {}, 0, 0},
      {"16-bit masks 5-6-5", 16, 40, true, {0xF800, 0x07E0, 0x001F, 0}, 0, 0},
      {"16-bit masks 4-4-4-4, 108-byte header",
       16,
       108,
       true,
       {0x0F00, 0x00F0, 0x000F, 0xF000},
       0,
       0},
      {"16-bit masks 5-5-5, 52-byte header", 16, 52, true, {0x7C00, 0x03E0, 0x001F, 0}, 0, 0},
      {"24-bit", 24, 40, false, {}, 0, 0},
      {"24-bit, 108-byte header, gap", 24, 108, false, {}, 0, 3},
      {"32-bit", 32, 40, false, {}, 0, 0},
      {"32-bit masks, unusual order", 32, 40, true, {0x0000FF00, 0x00FF0000, 0xFF000000, 0}, 0, 0},
      {"32-bit masks with alpha, 124-byte header",
       32,
       124,
       true,
       {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
       0,
       0},
      {"32-bit masks 3-3-2, 56-byte header", 32, 56, true, {0xE0, 0x1C, 0x03, 0xFF000000}, 0, 0},
      {"32-bit, 124-byte header with masks it must not use",
       32,
       124,
       false,
       {0x000000FF, 0x0000FF00, 0x00FF0000, 0},
       0,
       0},
  };
  uint32_t seed = 1;
  for (const BmpKind& kind : kinds) {
    for (const bool topDown : {false, true}) {
      SCOPED_TRACE(std::string(kind.name) + (topDown ? ", top-down" : ", bottom-up"));
      ++seed;
      const std::string bytes = MakeTestBitmap(kind, 13, 7, topDown, seed);
      BmpKind asQtReads = kind;
      if (kind.headerSize == 52 || kind.headerSize == 56) asQtReads.headerSize = 40;
      const RgbImage theirs = DecodeWithQt(MakeTestBitmap(asQtReads, 13, 7, topDown, seed));
      EXPECT_EQ(FirstDifference(DecodeBmp(bytes), theirs), "");
    }
  }
}

}  // namespace
}  // namespace varnok
