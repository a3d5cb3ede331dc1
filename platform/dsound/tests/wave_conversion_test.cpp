// Conversion to the output format with samples at the edge of the float range: a float wave file
// may hold anything, and the mix of two channels or the resampling filter must not turn large
// values into infinities.
#include "platform/dsound/wave_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace varnok {
namespace {

constexpr float kBig = 3e38f;
constexpr float kMax = std::numeric_limits<float>::max();

TEST(ConvertWave, PutsOutFiniteSamplesFromTheLargestFloats) {
  struct Case {
    const char* name;
    std::vector<float> decoded;
    int channels;
    int rate;
    OutputFormat format;
  } cases[] = {
      {"stereo to mono, both sides at the top", {kBig, kBig, -kBig, -kBig}, 2, 44100, {44100, 1}},
      {"stereo to mono, at the largest float", {kMax, kMax, -kMax, -kMax}, 2, 44100, {44100, 1}},
      {"mono alternating, 22050 Hz up to 44100 Hz", {}, 1, 22050, {44100, 2}},
      {"stereo alternating, 48000 Hz down to 44100 Hz, mixed to mono", {}, 2, 48000, {44100, 1}},
      {"mono alternating, 44100 Hz down to 8000 Hz", {}, 1, 44100, {8000, 2}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.decoded.empty()) {
      for (int i = 0; i < 16000 * c.channels; ++i)
        c.decoded.push_back(i / c.channels % 2 ? -kBig : kBig);
    }
    const size_t frames = c.decoded.size() / c.channels;
    const SharedSamples d = ConvertWave("big.wav", c.decoded, c.channels, c.rate, c.format);
    ASSERT_FALSE(d->samples.empty());
    size_t bad = 0;
    size_t first = 0;
    for (size_t i = 0; i < d->samples.size(); ++i) {
      if (!std::isfinite(d->samples[i]) && bad++ == 0) first = i;
    }
    EXPECT_EQ(bad, 0u) << "first at sample " << first << ": " << d->samples[first];
    if (c.rate == c.format.rate) {
      // Only mixed: the average of equal sides is that value.
      ASSERT_EQ(d->Frames(), frames);
      EXPECT_EQ(d->samples[0], c.decoded[0]);
      EXPECT_EQ(d->samples[1], c.decoded[2]);
    }
  }
}

}  // namespace
}  // namespace varnok
