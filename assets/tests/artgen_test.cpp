// The generator's writers and building blocks.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstring>

#include "bmp_writer.h"
#include "dsp.h"
#include "random.h"
#include "wav_writer.h"

namespace varnok::art {
namespace {

uint32_t U32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}

// Odd widths need row padding; every width must read back pixel for pixel.
TEST(BmpWriter, RoundTripsEveryRowPadding) {
  for (int width : {1, 2, 3, 4, 5, 53}) {
    QImage img(width, 3, QImage::Format_RGB888);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < width; ++x) img.setPixel(x, y, qRgb(x * 40 % 256, y * 90, 200 - x));
    const std::string bytes = EncodeBmp24(img);
    const uint32_t stride = (width * 3 + 3) & ~3u;
    EXPECT_EQ(bytes.size(), 54u + stride * 3) << width;
    EXPECT_EQ(U32(bytes, 2), bytes.size());
    QImage back;
    ASSERT_TRUE(back.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                  static_cast<int>(bytes.size()), "BMP"));
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB888), img) << width;
  }
}

TEST(BmpWriter, StoresRowsBottomUpAsBlueGreenRed) {
  QImage img(1, 2, QImage::Format_RGB888);
  img.setPixel(0, 0, qRgb(10, 20, 30));  // top row
  img.setPixel(0, 1, qRgb(40, 50, 60));
  const std::string b = EncodeBmp24(img);
  EXPECT_EQ(static_cast<int32_t>(U32(b, 22)), 2);
  EXPECT_EQ(std::memcmp(b.data() + 54, "\x3c\x32\x28", 3), 0);  // bottom row first
  EXPECT_EQ(std::memcmp(b.data() + 58, "\x1e\x14\x0a", 3), 0);
}

TEST(WavWriter, WritesSixteenBitMonoPcmAndClips) {
  const std::string b = EncodeWav16({0.0f, 0.5f, -1.0f, 2.0f, -3.0f}, 44100);
  ASSERT_EQ(b.size(), 44u + 10u);
  EXPECT_EQ(b.substr(0, 4), "RIFF");
  EXPECT_EQ(U32(b, 4), b.size() - 8);
  EXPECT_EQ(b.substr(36, 4), "data");
  EXPECT_EQ(U32(b, 24), 44100u);
  auto sample = [&](int i) {
    return static_cast<int16_t>(static_cast<unsigned char>(b[44 + 2 * i]) |
                                static_cast<unsigned char>(b[45 + 2 * i]) << 8);
  };
  EXPECT_EQ(sample(0), 0);
  EXPECT_EQ(sample(1), 16384);  // 0.5 * 32767 rounded
  EXPECT_EQ(sample(2), -32767);
  EXPECT_EQ(sample(3), 32767);
  EXPECT_EQ(sample(4), -32767);
}

TEST(Random, SameSeedSameSequenceAndHashesAreStable) {
  Rng a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const uint32_t x = a.NextU32();
    EXPECT_EQ(x, b.NextU32());
    differs |= x != c.NextU32();
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(Hash01(3, 4, 5u), Hash01(3, 4, 5u));
  EXPECT_NE(Hash01(3, 4, 5u), Hash01(4, 3, 5u));
}

// A looping filter must leave no seam: the output's last sample leads into its first as smoothly
// as any two neighbours inside.
TEST(Dsp, LoopFilterJoinsEndToStart) {
  const Samples noise = WhiteNoise(20000, 9u);
  for (FilterKind kind : {FilterKind::Low, FilterKind::Band, FilterKind::High}) {
    const Samples out = Filter(noise, kind, 400.0f, 2.0f, true);
    const Samples once = Filter(noise, kind, 400.0f, 2.0f, false);
    double typical = 0;
    for (size_t i = 1; i < out.size(); ++i) typical += std::fabs(out[i] - out[i - 1]);
    typical /= static_cast<double>(out.size() - 1);
    // Filtering the buffer as a circle: the join sees the same state as inside the buffer.
    Samples twice = noise;
    twice.insert(twice.end(), noise.begin(), noise.end());
    const Samples ref = Filter(twice, kind, 400.0f, 2.0f, false);
    EXPECT_NEAR(out.front(), ref[noise.size()], 1e-3);
    EXPECT_LE(std::fabs(out.front() - out.back()), 6 * typical);
    (void)once;
  }
}

TEST(Dsp, LoopCurveRepeatsExactly) {
  const Samples c = LoopCurve(1000, 6, 3u);
  // Extending the curve by one sample would give its first sample again: the step across the
  // join is as small as the steps inside.
  double largest = 0;
  for (size_t i = 1; i < c.size(); ++i)
    largest = std::max(largest, double(std::fabs(c[i] - c[i - 1])));
  EXPECT_LE(std::fabs(c.front() - c.back()), largest * 1.01);
  EXPECT_NEAR(Peak(c), 1.0f, 1e-6);
}

}  // namespace
}  // namespace varnok::art
