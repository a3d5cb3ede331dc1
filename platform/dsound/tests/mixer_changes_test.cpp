// A mixer rendered far ahead of what is heard, as the desktop output renders it: changes take
// effect at the output's change point, and what was rendered beyond it is rendered again.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/dsound/dsound_flags.h"
#include "platform/dsound/mixer.h"
#include "platform/dsound/sound_buffer.h"

namespace varnok {
namespace {

constexpr OutputFormat kMono{44100, 1};

// A ramp 1, 2, 3 ... of `frames` frames (scaled to stay small), so a frame's value tells its
// position in the sound.
SharedSamples Ramp(size_t frames, float scale = 1e-4f) {
  auto d = std::make_shared<SampleData>();
  d->channels = 1;
  for (size_t i = 0; i < frames; ++i) d->samples.push_back(scale * static_cast<float>(i + 1));
  return d;
}

// A mixer whose change point the test sets, standing for the frame being heard plus a lead.
struct AheadMixer {
  std::shared_ptr<Mixer> mixer = std::make_shared<Mixer>(kMono);
  uint64_t point = 0;
  int changes = 0;
  AheadMixer() {
    Mixer::Hooks hooks;
    hooks.changePoint = [this] { return point; };
    hooks.changed = [this] { ++changes; };
    mixer->SetHooks(std::move(hooks));
  }
  // Renders `frames` frames; returns them and where they start.
  std::pair<uint64_t, std::vector<float>> Render(size_t frames) {
    std::vector<float> out(frames);
    const uint64_t start = mixer->Render(out.data(), frames);
    return {start, out};
  }
};

TEST(MixerAhead, AChangeIsRenderedAgainFromTheChangePointWithTheOtherSoundsWhereTheyWere) {
  AheadMixer m;
  auto loopData = Ramp(1000);
  auto callData = Ramp(100, 1.0f);
  SoundBuffer loop(m.mixer, loopData);
  SoundBuffer call(m.mixer, callData);
  loop.Play(0, 0, kDsbPlayLooping);
  EXPECT_EQ(m.Render(1500).first, 0u);  // well ahead of what is heard

  m.point = 1200;
  const int before = m.changes;
  call.Play(0, 0, 0);
  EXPECT_EQ(m.changes, before + 1);
  auto [start, out] = m.Render(300);
  ASSERT_EQ(start, 1200u);
  for (size_t i = 0; i < out.size(); ++i) {
    const float expectLoop = loopData->samples[(1200 + i) % 1000];
    const float expectCall = i < 100 ? callData->samples[i] : 0.0f;
    ASSERT_FLOAT_EQ(out[i], expectLoop + expectCall) << "frame " << i;
  }
  // Without further changes the next block follows on.
  EXPECT_EQ(m.Render(10).first, 1500u);
}

TEST(MixerAhead, TheProgramSeesEachSoundAsItIsAtTheChangePoint) {
  struct Case {
    uint64_t point;
    int32_t status;
  };
  // A 500-frame one-shot, rendered to frame 1000: it is over in the render, but not yet where
  // the change point is before its end.
  for (const Case c : {Case{0, kDsbStatusPlaying}, Case{499, kDsbStatusPlaying}, Case{500, 0},
                       Case{900, 0}, Case{5000, 0}}) {
    AheadMixer m;
    SoundBuffer shot(m.mixer, Ramp(500));
    shot.Play(0, 0, 0);
    m.Render(1000);
    m.point = c.point;
    EXPECT_EQ(shot.GetStatus(), c.status) << "change point " << c.point;
  }
}

TEST(MixerAhead, StopAndPlayAgainContinueFromWhereTheSoundWasAtTheChangePoint) {
  AheadMixer m;
  auto data = Ramp(1000);
  SoundBuffer loop(m.mixer, data);
  loop.Play(0, 0, kDsbPlayLooping);
  m.Render(2000);
  m.point = 1250;
  loop.Stop();
  auto [start, out] = m.Render(100);
  EXPECT_EQ(start, 1250u);
  EXPECT_EQ(out, std::vector<float>(100, 0.0f));
  m.point = 1300;
  loop.Play(0, 0, kDsbPlayLooping);
  auto [again, resumed] = m.Render(3);
  EXPECT_EQ(again, 1300u);
  EXPECT_FLOAT_EQ(resumed[0], data->samples[250]);  // stopped at 250 of the loop
}

TEST(MixerAhead, TheChangePointStaysWithinWhatWasRenderedAndNeverGoesBack) {
  AheadMixer m;
  SoundBuffer loop(m.mixer, Ramp(1000));
  loop.Play(0, 0, kDsbPlayLooping);
  m.Render(400);
  m.point = 900;  // beyond the render: the output ran dry
  loop.SetVolume(-100);
  EXPECT_EQ(m.Render(10).first, 400u);
  m.point = 100;  // behind an earlier change
  loop.SetVolume(-200);
  EXPECT_EQ(m.Render(10).first, 400u);
}

TEST(MixerAhead, SkippingMovesSoundsOnExactlyAsRenderingDoes) {
  for (const size_t skip : {0u, 1u, 299u, 300u, 301u, 1000u, 12345u}) {
    AheadMixer rendered, skipped;
    SoundBuffer a(rendered.mixer, Ramp(300)), b(skipped.mixer, Ramp(300));
    SoundBuffer la(rendered.mixer, Ramp(777)), lb(skipped.mixer, Ramp(777));
    a.Play(0, 0, 0);
    b.Play(0, 0, 0);
    la.Play(0, 0, kDsbPlayLooping);
    lb.Play(0, 0, kDsbPlayLooping);
    if (skip > 0) rendered.Render(skip);
    skipped.mixer->Skip(skip);
    EXPECT_EQ(rendered.Render(500).second, skipped.Render(500).second) << "skip " << skip;
  }
}

}  // namespace
}  // namespace varnok
