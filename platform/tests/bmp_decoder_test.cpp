// The bitmap reader on its own, with no toolkit (these run in the Windows build too).
#include "platform/image/bmp_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/errors.h"
#include "platform/tests/test_bitmaps.h"

namespace varnok {
namespace {

using testing::BmpKind;
using testing::MakeTestBitmap;
using testing::Put32;

size_t PixelsAt(const std::string& b) {
  return static_cast<unsigned char>(b[10]) | static_cast<unsigned char>(b[11]) << 8;
}

// A 1 x 1 bitmap of `kind` whose first row starts with the bytes of `pixel` (little-endian).
std::string OnePixel(const BmpKind& kind, uint32_t pixel) {
  std::string b = MakeTestBitmap(kind, 1, 1, false, 1);
  Put32(b, PixelsAt(b), pixel);
  return b;
}

TEST(BmpDecoder, TurnsStoredPixelsIntoColours) {
  const struct {
    const char* name;
    BmpKind kind;
    uint32_t stored;
    Colour expected;
  } cases[] = {
      {"24-bit is blue, green, red", {"", 24, 40, false, {}, 0, 0}, 0x302010, 0x302010},
      {"32-bit ignores the fourth byte", {"", 32, 40, false, {}, 0, 0}, 0xFF302010, 0x302010},
      {"16-bit white", {"", 16, 40, false, {}, 0, 0}, 0x7FFF, 0xF8F8F8},
      {"16-bit red", {"", 16, 40, false, {}, 0, 0}, 0x7C00, 0xF80000},
      {"16-bit ignores the top bit", {"", 16, 40, false, {}, 0, 0}, 0x801F, 0x0000F8},
      {"5-6-5 red", {"", 16, 40, true, {0xF800, 0x07E0, 0x001F, 0}, 0, 0}, 0xF800, 0xF80000},
      {"5-6-5 green", {"", 16, 40, true, {0xF800, 0x07E0, 0x001F, 0}, 0, 0}, 0x07E0, 0x00FC00},
      {"10-bit fields keep their top 8 bits",
       {"", 32, 40, true, {0x3FF00000, 0x000FFC00, 0x000003FF, 0}, 0, 0},
       0x3FF80001,
       0xFF8000},
      {"a field of all 32 bits",
       {"", 32, 40, true, {0xFFFFFFFF, 0, 0, 0}, 0, 0},
       0xAB123456,
       0xAB0000},
      {"masks of the 124-byte header",
       {"", 32, 124, true, {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000}, 0, 0},
       0x00302010,
       0x102030},
  };
  for (const auto& c : cases) {
    const RgbImage img = DecodeBmp(OnePixel(c.kind, c.stored));
    EXPECT_EQ(img.Pixel(0, 0), c.expected) << c.name;
  }
}

TEST(BmpDecoder, AnIndexPastThePaletteIsBlack) {
  const struct {
    int bpp;
    uint32_t colours;
    uint32_t stored;  // the first byte of the row
  } cases[] = {{1, 1, 0x80}, {4, 2, 0x70}, {8, 3, 200}};
  for (const auto& c : cases) {
    const BmpKind kind{"", c.bpp, 40, false, {}, c.colours, 0};
    std::string b = OnePixel(kind, c.stored);
    // Palette entry 0 white, so that black can only come from outside the palette.
    Put32(b, 54, 0xFFFFFF);
    EXPECT_EQ(DecodeBmp(b).Pixel(0, 0), 0u) << c.bpp << " bits";
    Put32(b, PixelsAt(b), 0);
    EXPECT_EQ(DecodeBmp(b).Pixel(0, 0), 0xFFFFFFu) << c.bpp << " bits";
  }
}

TEST(BmpDecoder, RowsAndPaletteIndicesLandWhereTheyBelong) {
  // 4-bit, 3 x 2, bottom-up: the stored first row is the picture's last.
  const BmpKind kind{"", 4, 40, false, {}, 16, 0};
  std::string b = MakeTestBitmap(kind, 3, 2, false, 1);
  for (uint32_t i = 0; i < 16; ++i) Put32(b, 54 + 4 * i, i * 0x010101);
  Put32(b, PixelsAt(b), 0x3012);      // bottom row: 1, 2, 3
  Put32(b, PixelsAt(b) + 4, 0xF054);  // top row: 5, 4, 15
  const RgbImage img = DecodeBmp(b);
  EXPECT_EQ(img.Pixel(0, 0), 0x050505u);
  EXPECT_EQ(img.Pixel(1, 0), 0x040404u);
  EXPECT_EQ(img.Pixel(2, 0), 0x0F0F0Fu);
  EXPECT_EQ(img.Pixel(0, 1), 0x010101u);
  EXPECT_EQ(img.Pixel(2, 1), 0x030303u);
}

TEST(BmpDecoder, TheHeaderSizeDoesNotChangeThePixels) {
  for (const uint32_t size : {52u, 56u, 108u, 124u}) {
    for (const bool bitfields : {false, true}) {
      const BmpKind longer{"", 32, size, bitfields, {0xFF0000, 0xFF00, 0xFF, 0}, 0, 0};
      BmpKind shorter = longer;
      shorter.headerSize = 40;
      EXPECT_EQ(DecodeBmp(MakeTestBitmap(longer, 5, 3, true, 9)),
                DecodeBmp(MakeTestBitmap(shorter, 5, 3, true, 9)))
          << size << (bitfields ? " with masks" : "");
    }
  }
}

// Damage to the headers, palette or masks of any kind ends in a picture or error 481, and never
// in a read outside the file.
TEST(BmpDecoder, SurvivesDamageToEveryKind) {
  const BmpKind kinds[] = {
      {"", 1, 40, false, {}, 0, 0},   {"", 4, 56, false, {}, 9, 0},
      {"", 8, 124, false, {}, 0, 2},  {"", 16, 40, true, {0xF800, 0x07E0, 0x001F, 0}, 0, 0},
      {"", 24, 108, false, {}, 0, 0}, {"", 32, 52, true, {0xFF0000, 0xFF00, 0xFF, 0}, 0, 0},
  };
  std::mt19937 gen(481);
  int decoded = 0;
  int refused = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string b = MakeTestBitmap(kinds[round % std::size(kinds)], 9, 4, round % 2, round);
    const size_t span = std::min<size_t>(b.size(), 14 + 124 + 64);
    for (int i = 0, n = 1 + round % 5; i < n; ++i) b[gen() % span] = static_cast<char>(gen());
    if (round % 7 == 0) b.resize(gen() % b.size());
    try {
      const RgbImage img = DecodeBmp(b);
      EXPECT_FALSE(img.IsNull());
      ++decoded;
    } catch (const VbError& e) {
      ASSERT_EQ(e.number(), kErrInvalidPicture) << e.detail();
      ++refused;
    }
  }
  EXPECT_GT(decoded, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace varnok
