// The ten wave files: their format, their levels, loops that join end to start without a step,
// and one-shots that start and end in silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "asset_files.h"

namespace varnok::assets_test {
namespace {

enum class Kind { Loop, OneShot };

struct SoundCase {
  const char* file;
  Kind kind;
};

const SoundCase kSounds[] = {
    {"clink.wav", Kind::OneShot},  {"clunk.wav", Kind::OneShot}, {"gate.wav", Kind::Loop},
    {"torches.wav", Kind::Loop},   {"torches1.wav", Kind::Loop}, {"wind.wav", Kind::Loop},
    {"wind2.wav", Kind::Loop},     {"raven.wav", Kind::OneShot}, {"sheep1.wav", Kind::OneShot},
    {"sheep2.wav", Kind::OneShot},
};

double Db(double v) {
  return 20.0 * std::log10(std::max(v, 1e-9));
}

double PeakDb(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return Db(p);
}

double RmsDb(const std::vector<float>& s, size_t from = 0, size_t count = SIZE_MAX) {
  count = std::min(count, s.size() - from);
  double sum = 0;
  for (size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i]) * s[i];
  return Db(std::sqrt(sum / static_cast<double>(count)));
}

// A high percentile of |x[i+1] - x[i]|: how big a step between neighbours normally is.
double TypicalStep(const std::vector<float>& s, int order) {
  std::vector<float> d;
  for (size_t i = 0; i + order < s.size(); ++i)
    d.push_back(order == 1 ? std::fabs(s[i + 1] - s[i])
                           : std::fabs(s[i + 2] - 2 * s[i + 1] + s[i]));
  std::nth_element(d.begin(), d.begin() + d.size() * 999 / 1000, d.end());
  return d[d.size() * 999 / 1000];
}

TEST(Sounds, AreSixteenBitPcmAtACommonRate) {
  for (const SoundCase& c : kSounds) {
    const WaveHeader h = ReadWaveHeader(DataDir() / c.file);
    EXPECT_EQ(h.formatTag, 1) << c.file;
    EXPECT_EQ(h.bitsPerSample, 16) << c.file;
    EXPECT_TRUE(h.channels == 1 || h.channels == 2) << c.file;
    EXPECT_TRUE(h.sampleRate == 22050 || h.sampleRate == 44100) << c.file;
  }
}

TEST(Sounds, PeaksAreFirmButNeverPainful) {
  for (const SoundCase& c : kSounds) {
    const double peak = PeakDb(LoadSound(DataDir() / c.file));
    EXPECT_LE(peak, -2.0) << c.file;
    EXPECT_GE(peak, -14.0) << c.file;
  }
}

TEST(Sounds, AmbientLoopsSitWellUnderTheCalls) {
  double loudestLoop = -200, quietestCallPeak = 0;
  for (const SoundCase& c : kSounds) {
    const std::vector<float> s = LoadSound(DataDir() / c.file);
    if (c.kind == Kind::Loop) {
      const double rms = RmsDb(s);
      EXPECT_GE(rms, -28.0) << c.file;
      EXPECT_LE(rms, -17.0) << c.file;
      loudestLoop = std::max(loudestLoop, rms);
    } else if (std::string(c.file) != "clink.wav") {
      quietestCallPeak = std::min(quietestCallPeak, PeakDb(s));
    }
  }
  EXPECT_GE(quietestCallPeak - loudestLoop, 10.0);
}

TEST(Sounds, LoopsJoinEndToStartWithoutAStep) {
  for (const SoundCase& c : kSounds) {
    if (c.kind != Kind::Loop) continue;
    SCOPED_TRACE(c.file);
    const std::vector<float> s = LoadSound(DataDir() / c.file);
    const size_t n = s.size();
    ASSERT_GT(n, 44100u);
    // The jump across the join is no bigger than the steps inside the file...
    EXPECT_LE(std::fabs(s.front() - s.back()), TypicalStep(s, 1));
    // ...and the waveform keeps its slope across it.
    EXPECT_LE(std::fabs((s[1] - s[0]) - (s[n - 1] - s[n - 2])), TypicalStep(s, 2) * 1.5);
    // No jump in loudness either: the last and first 50 ms are alike.
    const size_t w = 2205;
    EXPECT_NEAR(RmsDb(s, n - w, w), RmsDb(s, 0, w), 4.0);
  }
}

TEST(Sounds, OneShotsStartAndEndInSilence) {
  for (const SoundCase& c : kSounds) {
    if (c.kind != Kind::OneShot) continue;
    SCOPED_TRACE(c.file);
    const std::vector<float> s = LoadSound(DataDir() / c.file);
    ASSERT_GT(s.size(), 100u);
    EXPECT_LE(std::fabs(s.front()), 0.002f);
    EXPECT_LE(std::fabs(s.back()), 0.002f);
    double mean = 0;
    for (float v : s) mean += v;
    EXPECT_LE(std::fabs(mean / static_cast<double>(s.size())), 0.005);
    // Quiet at the very end: the last 5 ms are far below the peak.
    EXPECT_LE(RmsDb(s, s.size() - 220, 220), PeakDb(s) - 30.0);
  }
}

}  // namespace
}  // namespace varnok::assets_test
