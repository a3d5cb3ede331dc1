#include "platform/dsound/wave_loader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/dsound/direct_sound.h"
#include "platform/dsound/tests/test_waves.h"
#include "platform/errors.h"
#include "platform/testing/fake_platform.h"

namespace varnok {
namespace {

using testing::Noise;
using testing::Rms;
using testing::Sine;
using testing::TempDir;
using testing::WaveLayout;
using testing::WriteWave;

// Zero crossings per second of the first channel over frames [first, last): twice the frequency
// of a sine.
double CrossingRate(const std::vector<float>& s, int channels, int rate, size_t first,
                    size_t last) {
  int crossings = 0;
  for (size_t f = first + 1; f < last; ++f) {
    if ((s[(f - 1) * channels] < 0) != (s[f * channels] < 0)) ++crossings;
  }
  return crossings * static_cast<double>(rate) / static_cast<double>(last - first);
}

int32_t LoadError(const std::filesystem::path& file) {
  try {
    LoadWaveFile(file, {});
  } catch (const VbError& e) {
    return e.number();
  }
  return 0;
}

// A 440 Hz tone at half scale, 0.5 s long, on the left; on the right of a stereo file the same
// tone at a quarter of full scale. Every file becomes 44100 Hz at its own level; a mono file
// stays mono (the mixer spreads it to both sides).
TEST(LoadWaveFile, DecodesTheCommonEncodingsRatesAndLayouts) {
  struct Case {
    const char* name;
    int format;
    int channels;
    int rate;
    double tolerance;  // relative, on the level
  } cases[] = {
      {"8-bit mono 22050", SF_FORMAT_PCM_U8, 1, 22050, 0.02},
      {"16-bit stereo 44100", SF_FORMAT_PCM_16, 2, 44100, 0.005},
      {"24-bit mono 48000", SF_FORMAT_PCM_24, 1, 48000, 0.005},
      {"32-bit mono 96000", SF_FORMAT_PCM_32, 1, 96000, 0.005},
      {"float stereo 32000", SF_FORMAT_FLOAT, 2, 32000, 0.005},
      {"mu-law mono 8000", SF_FORMAT_ULAW, 1, 8000, 0.03},
      {"IMA ADPCM mono 22050", SF_FORMAT_IMA_ADPCM, 1, 22050, 0.05},
      {"MS ADPCM stereo 11025", SF_FORMAT_MS_ADPCM, 2, 11025, 0.05},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<float> samples = Sine(440, 0.5, c.rate, 0.5f, c.channels);
    for (size_t i = 1; c.channels == 2 && i < samples.size(); i += 2) samples[i] *= 0.5f;
    const auto file = dir.path() / "tone.wav";
    WriteWave(file, samples, {c.rate, c.channels, SF_FORMAT_WAV | c.format});

    const SharedSamples d = LoadWaveFile(file, {44100, 2});
    ASSERT_EQ(d->channels, c.channels);
    // ADPCM encoders fill their last block with silence.
    EXPECT_GE(d->Frames(), 22050u - 64);
    EXPECT_LE(d->Frames(), 22050u + 4096);
    const size_t n = 22050;
    // Leave out the ends, where a converted sound fades in and out.
    const int ch = d->channels;
    const double left = Rms(d->samples, ch, 0, n / 10, n - n / 10);
    EXPECT_NEAR(left, 0.5 / std::sqrt(2.0), 0.5 / std::sqrt(2.0) * c.tolerance);
    if (ch == 2) {
      const double right = Rms(d->samples, 2, 1, n / 10, n - n / 10);
      EXPECT_NEAR(right, 0.25 / std::sqrt(2.0), 0.5 / std::sqrt(2.0) * c.tolerance);
    }
    EXPECT_NEAR(CrossingRate(d->samples, ch, 44100, n / 10, n - n / 10), 880.0, 880.0 * 0.01);
  }
}

TEST(LoadWaveFile, StereoToAMonoOutputTakesTheAverage) {
  TempDir dir;
  std::vector<float> samples;
  for (int i = 0; i < 1000; ++i) {
    samples.push_back(0.6f);
    samples.push_back(-0.2f);
  }
  WriteWave(dir.path() / "s.wav", samples, {44100, 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT});
  const SharedSamples d = LoadWaveFile(dir.path() / "s.wav", {44100, 1});
  ASSERT_EQ(d->Frames(), 1000u);
  EXPECT_FLOAT_EQ(d->samples[500], 0.2f);
}

TEST(LoadWaveFile, LoweringTheRateRemovesWhatTheNewRateCannotCarry) {
  TempDir dir;
  // 30 kHz fits 96 kHz but not 44.1 kHz, where it would fold back to 14.1 kHz.
  WriteWave(dir.path() / "high.wav", Sine(30000, 0.2, 96000, 0.5f), {96000, 1});
  const SharedSamples d = LoadWaveFile(dir.path() / "high.wav", {44100, 2});
  const size_t n = d->Frames();
  EXPECT_LT(Rms(d->samples, d->channels, 0, n / 10, n - n / 10),
            0.5 / std::sqrt(2.0) / 100);  // -40 dB
}

TEST(LoadWaveFile, RefusesWhatIsNotAPlayableWave) {
  TempDir dir;
  const auto p = dir.path();
  std::ofstream(p / "text.wav") << "this is not a wave file\n";
  std::ofstream(p / "empty.wav");
  WriteWave(p / "nodata.wav", {}, {});
  WriteWave(p / "three.wav", std::vector<float>(300, 0.1f), {44100, 3});
  WriteWave(p / "slow.wav", std::vector<float>(300, 0.1f), {1000, 1});
  for (const char* name : {"text.wav", "empty.wav", "nodata.wav", "three.wav", "slow.wav"}) {
    EXPECT_EQ(LoadError(p / name), kDsErrBadFormat) << name;
  }
  // The report shows a description that says what is wrong.
  EXPECT_EQ(ErrorDescription(kDsErrBadFormat), "Unreadable or unsupported wave file");
}

// A sound may take at most kMaxWaveBytes once converted; counted after the change of rate, so a
// small file at a low rate cannot grow past it either.
TEST(LoadWaveFile, RefusesASoundThatWouldTakeTooMuchMemory) {
  TempDir dir;
  const auto p = dir.path();
  const size_t maxSamples = kMaxWaveBytes / sizeof(float);
  const size_t atOutputRate = maxSamples;                       // mono 44100 Hz: exactly the limit
  const size_t lowRateOver = maxSamples * 8000 / 44100 + 4096;  // grows 5.5 times to 44100 Hz
  const WaveLayout u8at44k{44100, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_U8};
  const WaveLayout u8at8k{8000, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_U8};
  WriteWave(p / "limit.wav", std::vector<float>(atOutputRate, 0.25f), u8at44k);
  WriteWave(p / "over.wav", std::vector<float>(atOutputRate + 1, 0.25f), u8at44k);
  WriteWave(p / "lowrate.wav", std::vector<float>(lowRateOver, 0.25f), u8at8k);
  EXPECT_EQ(LoadWaveFile(p / "limit.wav", {44100, 1})->samples.size(), atOutputRate);
  EXPECT_EQ(LoadError(p / "over.wav"), kDsErrBadFormat);
  try {
    LoadWaveFile(p / "lowrate.wav", {44100, 2});
    ADD_FAILURE() << "a sound of more than the limit was loaded";
  } catch (const VbError& e) {
    EXPECT_EQ(e.number(), kDsErrBadFormat);
    EXPECT_NE(e.detail().find("more than 32 MB"), std::string::npos) << e.detail();
  }
}

TEST(CreateSoundBufferFromFile, FindsTheFileLikeTheInstallFolderAndReportsAMissingOneAs53) {
  FakePlatform fp;
  TempDir dir;
  WriteWave(dir.path() / "Clink.WAV", Noise(100, 0.5f, 1));
  auto device = DirectSoundCreate();
  auto b = device->CreateSoundBufferFromFile(dir.Folder() + "clink.wav");
  EXPECT_EQ(b->Samples()->Frames(), 100u);
  try {
    device->CreateSoundBufferFromFile(dir.Folder() + "clunk.wav");
    ADD_FAILURE() << "no error for a missing file";
  } catch (const VbError& e) {
    EXPECT_EQ(e.number(), kErrFileNotFound);
  }
}

}  // namespace
}  // namespace varnok
