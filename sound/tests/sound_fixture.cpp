/*
 * A gtest fixture for sound tests that run on a virtual clock. The constructor installs an audio
 * output factory, stores SoundEnabled as "1", writes the wave files and starts a run. NewRun puts
 * the process back to a fresh state and rebuilds the run's preferences from the fake store. Tests
 * then advance time with RunUntil. Deviation checks the kept stereo output of the newest
 * ClockedOutput against the expected sum of plays.
 */
#include "sound_fixture.h"

#include <cmath>

#include "common/end_of_run.h"
#include "common/preferences.h"
#include "common/run_state.h"
#include "platform/dsound/sound_buffer.h"
#include "platform/fresh_process.h"
#include "platform/system_calls.h"
#include "sound/sound_device.h"

namespace varnok::testing {

SceneCalls& Scenes() {
  static SceneCalls calls;
  return calls;
}

namespace {
constexpr double kRate = 44100;
size_t Frame(double ms) {
  // Milliseconds to the nearest frame at 44100 Hz, for example 10 ms gives 441 frames.
  return static_cast<size_t>(std::llround(ms * kRate / 1000));
}
}  // namespace

SoundTest::SoundTest() {
  SetAudioOutputFactory([this] {
    ++devicesCreated;
    auto out = std::make_unique<ClockedOutput>(OutputFormat{44100, 2}, openResult);
    // Keeping the rendered samples fills `kept`, which is what Deviation reads.
    out->keep = true;
    // The factory's caller owns the device, and `output` only points at the newest one.
    output = out.get();
    return out;
  });
  fp.store.values["SoundEnabled"] = "1";
  WriteSounds();
  NewRun();
}

SoundTest::~SoundTest() {
  ResetToFreshProcess();
  SetAudioOutputFactory({});
  Scenes() = {};
}

void SoundTest::WriteSounds() {
  const struct {
    const char* name;
    double seconds;
  } sounds[] = {{"clink", 0.2}, {"clunk", 0.3}, {"gate", 1.0},  {"torches", 1.0}, {"torches1", 1.0},
                {"wind", 1.0},  {"wind2", 0.5}, {"raven", 1.0}, {"sheep1", 0.6},  {"sheep2", 0.6}};
  // The seed goes up once per sound, so no two files hold the same noise.
  unsigned seed = 1;
  for (const auto& s : sounds) {
    WriteWave(dir.path() / (std::string(s.name) + ".wav"),
              Noise(static_cast<size_t>(s.seconds * kRate), 0.2f, seed++));
  }
}

void SoundTest::NewRun() {
  ResetToFreshProcess();
  Scenes() = {};
  OnRunWindowClose(RunWindow::SaverWindow, [] { ++Scenes().unloadSaverWindow; });
  SettingsState& p = Prefs();
  // Any stored value other than "0" turns sound on.
  p.Settings.SoundEnabled = fp.store.values["SoundEnabled"] == "0" ? 0 : 1;
  p.InstallPath = dir.Folder();
  p.BackgroundVolume = 0;
  // The previous run's device no longer counts, so RunUntil and Deviation need a device made after
  // this point.
  output = nullptr;
}

void SoundTest::RunUntil(double ms) {
  // The step is an unsigned difference, so `ms` must not be earlier than the time already elapsed;
  // fractions of a millisecond are dropped.
  fp.pump.Advance(static_cast<uint64_t>(ms) - fp.pump.Elapsed());
  output->CatchUp();
}

double SoundTest::Deviation(double fromMs, double toMs, const std::vector<Sounding>& plays) const {
  const size_t first = Frame(fromMs);
  const size_t last = Frame(toMs);
  // `kept` is interleaved stereo, with two values per frame.
  EXPECT_LE(last * 2, output->kept.size()) << "not rendered that far";
  double worst = 0;
  // The loop also stops at the end of `kept`, so it never reads past what was rendered.
  for (size_t f = first; f < last && f * 2 + 1 < output->kept.size(); ++f) {
    for (int c = 0; c < 2; ++c) {
      double expected = 0;
      for (const Sounding& p : plays) {
        const SampleData& w = *p.sound->Copy(0)->Samples();
        if (f < Frame(p.startMs) || f >= Frame(p.stopMs)) continue;
        // Position inside the sound: a play starting at 100 ms gives 2205 at frame 6615 (150 ms).
        const size_t at = f - Frame(p.startMs) + p.offsetFrames;
        // A mono sound is on both sides at its own level.
        if (at < w.Frames()) expected += p.gain * w.samples[at * w.channels + c % w.channels];
      }
      worst = std::max(worst, std::fabs(output->kept[f * 2 + c] - expected));
    }
  }
  return worst;
}

bool SoundTest::Sounds(const clsSound& s) const {
  // True as soon as any copy reports that it is playing.
  for (int i = 0; i < s.CopyCount(); ++i) {
    if (s.Copy(i) && (s.Copy(i)->GetStatus() & kDsbStatusPlaying)) return true;
  }
  return false;
}

}  // namespace varnok::testing
