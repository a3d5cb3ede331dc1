/*
 * Tests the mixer through SoundBuffer by rendering blocks directly and comparing them with the
 * source frames. The tests cover loop seams, the end of a one-shot, stop and resume, the position,
 * volume scaling, the float-to-16-bit conversion and the DirectSound device. The device tests run
 * under FakePlatform; one advances the program's clock and another swaps in failing outputs
 * through SetAudioOutputFactory.
 */
#include "platform/dsound/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/dsound/clocked_output.h"
#include "platform/dsound/direct_sound.h"
#include "platform/dsound/sound_buffer.h"
#include "platform/errors.h"
#include "platform/testing/fake_platform.h"

namespace varnok {
namespace {

constexpr OutputFormat kStereo{44100, 2};

// Stereo frames whose left and right sides differ, so that a swap or an offset shows.
SharedSamples Frames(std::vector<float> left) {
  // The right side is -0.5 times the left, so a swapped pair or an offset of one sample changes
  // the comparison.
  auto d = std::make_shared<SampleData>();
  d->channels = 2;
  for (float v : left) {
    d->samples.push_back(v);
    d->samples.push_back(-0.5f * v);
  }
  return d;
}

// A sine of exactly `periods` periods in `frames` frames: its end meets its start smoothly.
std::vector<float> WholePeriods(size_t frames, int periods) {
  std::vector<float> v(frames);
  for (size_t i = 0; i < frames; ++i) {
    // The amplitude of 0.8 stays below full scale. With whole periods, the value at `frames` would
    // equal the value at 0, so a loop has no jump.
    v[i] = static_cast<float>(0.8 * std::sin(2 * M_PI * periods * i / frames));
  }
  return v;
}

std::vector<float> Render(Mixer& m, size_t frames) {
  // The output is interleaved, so it holds frames × channels floats.
  std::vector<float> out(frames * m.Format().channels);
  m.Render(out.data(), frames);
  return out;
}

// Returns the VbError's number, or 0 when fn returns normally; any other exception passes through.
int32_t ErrorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const VbError& e) {
    return e.number();
  }
  return 0;
}

TEST(Mixer, LoopedBufferRepeatsWithoutAGapOrJumpAcrossRenderBlocks) {
  auto mixer = std::make_shared<Mixer>(kStereo);
  auto data = Frames(WholePeriods(1000, 10));
  SoundBuffer b(mixer, data);
  b.Play(0, 0, kDsbPlayLooping);
  // Blocks that end before, on and after the loop point.
  std::vector<float> out;
  // The sizes total 5000 frames: 37 + 963 ends exactly on the loop point, and 2500 crosses it
  // twice.
  for (size_t block : {37u, 963u, 1u, 2500u, 999u, 500u}) {
    auto part = Render(*mixer, block);
    out.insert(out.end(), part.begin(), part.end());
  }
  const size_t frames = out.size() / 2;
  for (size_t f = 0; f < frames; ++f) {
    ASSERT_EQ(out[2 * f], data->samples[2 * (f % 1000)]) << "frame " << f;
    ASSERT_EQ(out[2 * f + 1], data->samples[2 * (f % 1000) + 1]) << "frame " << f;
  }
  EXPECT_EQ(b.GetStatus(), kDsbStatusPlaying);
}

TEST(Mixer, AMonoSoundLoopsOnBothSidesAlike) {
  auto mixer = std::make_shared<Mixer>(kStereo);
  auto data = std::make_shared<SampleData>();
  data->channels = 1;
  data->samples = WholePeriods(100, 2);
  SoundBuffer b(mixer, data);
  // -2000 is a gain of 0.1; the single channel is written to both sides.
  b.SetVolume(-2000);
  b.Play(0, 0, kDsbPlayLooping);
  auto out = Render(*mixer, 130);
  for (size_t f = 0; f < 130; ++f) {
    ASSERT_FLOAT_EQ(out[2 * f], data->samples[f % 100] * 0.1f) << f;
    ASSERT_EQ(out[2 * f + 1], out[2 * f]) << f;
  }
}

TEST(Mixer, OneShotEndsInSilenceAndPlaysAgainFromTheStart) {
  auto mixer = std::make_shared<Mixer>(kStereo);
  auto data = Frames(WholePeriods(100, 3));
  SoundBuffer b(mixer, data);
  b.Play(0, 0, 0);
  // 150 frames: the first 200 floats are the 100 frames of the sound, and the last 50 frames are
  // silence.
  auto out = Render(*mixer, 150);
  EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + 200), data->samples);
  EXPECT_EQ(std::vector<float>(out.begin() + 200, out.end()), std::vector<float>(100, 0.0f));
  EXPECT_EQ(b.GetStatus(), 0);

  // After a one-shot has ended, Play starts it again from frame 0.
  b.Play(0, 0, 0);
  out = Render(*mixer, 100);
  EXPECT_EQ(out, data->samples);
}

TEST(Mixer, StopHoldsThePositionAndSetCurrentPositionMovesIt) {
  auto mixer = std::make_shared<Mixer>(kStereo);
  auto data = Frames(WholePeriods(100, 3));
  SoundBuffer b(mixer, data);
  b.Play(0, 0, 0);
  Render(*mixer, 30);
  b.Stop();
  EXPECT_EQ(b.GetStatus(), 0);
  EXPECT_EQ(Render(*mixer, 10), std::vector<float>(20, 0.0f));
  b.Play(0, 0, 0);
  // Stopped after 30 frames, it resumes at frame 30, which is float 60 of the interleaved data.
  EXPECT_EQ(Render(*mixer, 10),
            std::vector<float>(data->samples.begin() + 60, data->samples.begin() + 80));
  b.Stop();
  b.SetCurrentPosition(0);
  b.Play(0, 0, 0);
  EXPECT_EQ(Render(*mixer, 10),
            std::vector<float>(data->samples.begin(), data->samples.begin() + 20));

  // The sound has 100 frames, so 101 is past its end.
  EXPECT_EQ(ErrorOf([&] { b.SetCurrentPosition(101); }), kDdErrInvalidParams);
  EXPECT_EQ(ErrorOf([&] { b.SetCurrentPosition(-1); }), kDdErrInvalidParams);
}

TEST(Mixer, VolumeInHundredthsOfADecibelScalesTheAmplitude) {
  struct Case {
    int32_t volume;
    double factor;
  } cases[] = {{0, 1.0}, {-600, 0.501187}, {-2000, 0.1}, {-4000, 0.01}, {-10000, 0.00001}};
  for (const Case& c : cases) {
    auto mixer = std::make_shared<Mixer>(kStereo);
    SoundBuffer b(mixer, Frames(std::vector<float>(64, 0.5f)));
    b.SetVolume(c.volume);
    EXPECT_EQ(b.GetVolume(), c.volume);
    b.Play(0, 0, 0);
    const auto out = Render(*mixer, 64);
    // Floats 10 and 11 are frame 5: the left 0.5 and the right -0.25, each scaled, with a relative
    // tolerance of 1e-5.
    EXPECT_NEAR(out[10], 0.5 * c.factor, 0.5 * c.factor * 1e-5) << c.volume;
    EXPECT_NEAR(out[11], -0.25 * c.factor, 0.25 * c.factor * 1e-5) << c.volume;
  }
  auto mixer = std::make_shared<Mixer>(kStereo);
  SoundBuffer b(mixer, Frames({0.5f}));
  // 1 is above kDsbVolumeMax, and -10001 and INT32_MIN are below kDsbVolumeMin.
  for (int32_t bad : {1, -10001, std::numeric_limits<int32_t>::min()}) {
    EXPECT_EQ(ErrorOf([&] { b.SetVolume(bad); }), kDdErrInvalidParams) << bad;
  }
}

TEST(ConvertToS16, RoundsAndClipsAtFullScale) {
  const float in[] = {0.0f,
                      0.5f,
                      -0.5f,
                      1.0f,
                      -1.0f,
                      1.5f,
                      -7.0f,
                      std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::infinity()};
  // 0.5 × 32767 rounds up to 16384; full scale gives ±32767, never -32768; infinity clips to
  // 32767.
  const int16_t expected[] = {0, 16384, -16384, 32767, -32767, 32767, -32767, 0, 32767};
  int16_t out[9];
  ConvertToS16(in, out, 9);
  for (int i = 0; i < 9; ++i) {
    if (std::isnan(in[i])) {
      EXPECT_GE(out[i], -32767);  // any sample, as long as the conversion is defined
    } else {
      EXPECT_EQ(out[i], expected[i]) << in[i];
    }
  }
}

TEST(DirectSound, DuplicatesShareTheSamplesAndVolumeButPlayOnTheirOwn) {
  FakePlatform fp;
  auto device = DirectSoundCreate();
  auto data = Frames(WholePeriods(100, 1));
  SoundBuffer original(device->GetMixer(), data, -2000);
  // The copy shares the same SampleData object and the -2000 volume, but starts stopped.
  auto copy = device->DuplicateSoundBuffer(original);
  EXPECT_EQ(copy->Samples().get(), data.get());
  EXPECT_EQ(copy->GetVolume(), -2000);
  EXPECT_EQ(copy->GetStatus(), 0);

  copy->SetVolume(0);
  original.Play(0, 0, kDsbPlayLooping);
  EXPECT_EQ(copy->GetStatus(), 0);
  copy->Play(0, 0, 0);
  const auto out = Render(*device->GetMixer(), 100);
  for (size_t i = 0; i < out.size(); ++i) {
    // The original loops at gain 0.1 and the copy plays at 1.0, so the mix is 1.1 times the data.
    ASSERT_NEAR(out[i], 1.1f * data->samples[i], 1e-6) << i;
  }
}

TEST(DirectSound, ClockedOutputMovesSoundsOnWithTheProgramsClock) {
  FakePlatform fp;
  auto device = DirectSoundCreate();
  // 4410 frames at 44100 Hz: playing after 99 ms of the fake clock, over at 100 ms.
  auto data = Frames(std::vector<float>(4410, 0.5f));  // 100 ms
  SoundBuffer b(device->GetMixer(), data);
  b.Play(0, 0, 0);
  fp.pump.Sleep(99);
  EXPECT_EQ(b.GetStatus(), kDsbStatusPlaying);
  fp.pump.Sleep(1);
  EXPECT_EQ(b.GetStatus(), 0);
}

TEST(DirectSound, CreationReportsTheOutputsFailure) {
  FakePlatform fp;
  for (int32_t failure : {kDsErrNoDriver, kDsErrAllocated}) {
    // The factory hands DirectSoundCreate an output that fails with `failure`, and the device
    // raises that same number.
    SetAudioOutputFactory([failure] { return std::make_unique<ClockedOutput>(kStereo, failure); });
    EXPECT_EQ(ErrorOf([] { DirectSoundCreate(); }), failure);
  }
  // An empty factory restores the default output; a cooperative level of 0 is rejected.
  SetAudioOutputFactory({});
  EXPECT_EQ(ErrorOf([] { DirectSoundCreate()->SetCooperativeLevel(0, kDsSclNormal); }), 0);
  EXPECT_EQ(ErrorOf([] { DirectSoundCreate()->SetCooperativeLevel(0, 0); }), kDdErrInvalidParams);
}

}  // namespace
}  // namespace varnok
