/*
 * Tests DecodeBitmap and LoadBitmapFile on bitmaps built byte by byte. A bottom-up 24-bit image
 * decodes to known pixels, and a top-down height is accepted. Each damaged or truncated header
 * raises VbError kErrInvalidPicture, and a missing file raises kErrFileNotFound. Random corruption
 * must end in either a non-null image or the invalid-picture error.
 */
#include "platform/image/bitmap_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/errors.h"

namespace varnok {
namespace {

void Put32(std::string& b, size_t at, uint32_t v) {
  // Little-endian, as the bitmap format stores its fields.
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& b, size_t at, uint16_t v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8);
}

// A minimal 24-bit bottom-up bitmap whose pixel (x, y) is (x*10, y*10, 7).
std::string MakeBmp(int w, int h) {
  // Rows are padded to whole 4-byte units. For w = 5, 15 bytes of pixels take a stride of 16.
  const int stride = ((w * 24 + 31) / 32) * 4;
  std::string b(54 + stride * h, '\0');
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<uint32_t>(b.size()));
  // Standard header fields: pixel data offset 54, info header size 40, width, height, 1 plane, 24
  // bits per pixel.
  Put32(b, 10, 54);
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<uint32_t>(w));
  Put32(b, 22, static_cast<uint32_t>(h));
  Put16(b, 26, 1);
  Put16(b, 28, 24);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Bottom-up: picture row y is stored at row h - 1 - y. The bytes run blue, green, red.
      const size_t at = 54 + static_cast<size_t>(h - 1 - y) * stride + x * 3;
      b[at] = 7;
      b[at + 1] = static_cast<char>(y * 10);
      b[at + 2] = static_cast<char>(x * 10);
    }
  }
  return b;
}

TEST(DecodeBitmap, DecodesAWholeBitmap) {
  const RgbImage img = DecodeBitmap(MakeBmp(5, 3));
  ASSERT_EQ(img.Width(), 5);
  ASSERT_EQ(img.Height(), 3);
  // Pixel (4, 2) holds red 40, green 20, blue 7.
  EXPECT_EQ(img.Pixel(4, 2), Rgb(40, 20, 7));
  EXPECT_EQ(img.Pixel(0, 0), Rgb(0, 0, 7));
}

TEST(DecodeBitmap, RejectsBrokenFilesWithInvalidPicture) {
  const std::string good = MakeBmp(8, 8);
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", ""});
  cases.push_back({"not a bitmap", "GIF89a" + std::string(100, '\0')});
  cases.push_back({"truncated pixels", good.substr(0, good.size() - 10)});
  cases.push_back({"truncated header", good.substr(0, 30)});
  {
    std::string b = good;
    // The pixel data offset field at byte 10.
    Put32(b, 10, 1u << 30);  // pixel offset past the end
    cases.push_back({"offset past end", b});
  }
  {
    std::string b = good;
    Put32(b, 18, 100000);
    cases.push_back({"absurd width", b});
  }
  {
    std::string b = good;
    Put32(b, 18, 0);
    cases.push_back({"zero width", b});
  }
  {
    std::string b = good;
    Put32(b, 22, 0x80000000u);
    // Read as a signed height, this is the most negative 32-bit value.
    cases.push_back({"minimum height", b});
  }
  {
    std::string b = good;
    Put16(b, 28, 7);
    cases.push_back({"odd bit depth", b});
  }
  {
    std::string b = good;
    // Byte 30 is the compression field.
    Put32(b, 30, 1);  // RLE8
    cases.push_back({"compressed", b});
  }
  {
    std::string b = good;
    Put32(b, 14, 9999);
    cases.push_back({"header size", b});
  }
  for (const auto& c : cases) {
    try {
      DecodeBitmap(c.bytes);
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const VbError& e) {
      EXPECT_EQ(e.number(), kErrInvalidPicture) << c.name;
    }
  }
}

TEST(DecodeBitmap, TopDownBitmapsAreAccepted) {
  std::string b = MakeBmp(4, 2);
  // A negative height marks rows stored from the top down.
  Put32(b, 22, static_cast<uint32_t>(-2));
  const RgbImage img = DecodeBitmap(b);
  EXPECT_EQ(img.Width(), 4);
  EXPECT_EQ(img.Height(), 2);
}

TEST(LoadBitmapFile, MissingFileIs53) {
  try {
    LoadBitmapFile("/nonexistent/varnok/Varnok1.BMP");
    ADD_FAILURE();
  } catch (const VbError& e) {
    EXPECT_EQ(e.number(), kErrFileNotFound);
  }
}

// Random corruption of a valid file must end in a decoded picture or error 481, never a crash.
TEST(DecodeBitmap, SurvivesRandomCorruption) {
  const std::string good = MakeBmp(16, 9);
  uint32_t s = 99;
  for (int round = 0; round < 3000; ++round) {
    std::string b = good;
    // Each round changes 1 to 6 bytes.
    const int flips = 1 + round % 6;
    for (int i = 0; i < flips; ++i) {
      s = s * 1103515245u + 12345u;
      // Positions below 60 cover the 54 header bytes and the first pixel bytes.
      const size_t at = (s >> 8) % 60;  // the headers and the first pixels
      s = s * 1103515245u + 12345u;
      b[at] = static_cast<char>(s >> 16);
    }
    // Every seventh round also cuts the file to a random length shorter than its size.
    if (round % 7 == 0) b.resize((s >> 4) % b.size());
    try {
      const RgbImage img = DecodeBitmap(b);
      EXPECT_FALSE(img.IsNull());
    } catch (const VbError& e) {
      EXPECT_EQ(e.number(), kErrInvalidPicture);
    }
  }
}

}  // namespace
}  // namespace varnok
