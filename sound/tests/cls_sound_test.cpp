// The rules of the sound objects, checked on what the device renders, in virtual time.
#include <gtest/gtest.h>

#include "common/preferences.h"
#include "platform/dsound/sound_buffer.h"
#include "sound/sound_set.h"
#include "sound_fixture.h"

namespace varnok {
namespace {

using testing::Scenes;
using testing::SoundTest;

// Calls SetupSounds before each test, so every global sound is loaded with its copies before it is
// played.
class SoundRules : public SoundTest {
 protected:
  void SetUp() override { SetupSounds(); }
};

// The raven is played every 100 ms. Copies 0 to 3 take the first four plays, and the fifth play,
// at 400 ms, goes back to copy 0. In each expected entry the first two numbers are the start and
// end in ms and the last is the gain.
TEST_F(SoundRules, FourCopiesOverlapAndAFifthPlayCutsTheCopyAfterTheOneUsedLast) {
  std::vector<int> chosen;
  for (int i = 0; i < 5; ++i) {
    RunUntil(100.0 * i);
    SndRaven.Play(0);
    chosen.push_back(SndRaven.CurrentCopy());
  }
  RunUntil(700);
  EXPECT_EQ(chosen, (std::vector<int>{0, 1, 2, 3, 0}));
  // Copy 0 is cut at 400 ms and starts again from the beginning.
  EXPECT_LT(Deviation(0, 700,
                      {{&SndRaven, 0, 400, 1.0},
                       {&SndRaven, 100, 2000, 1.0},
                       {&SndRaven, 200, 2000, 1.0},
                       {&SndRaven, 300, 2000, 1.0},
                       {&SndRaven, 400, 2000, 1.0}}),
            1e-6);
}

// The raven call lasts 1 s, so by 1100 ms copy 0 has ended and the second play takes it again
// rather than moving on to copy 1.
TEST_F(SoundRules, AFinishedCopyIsReusedBeforeTheNextOne) {
  SndRaven.Play(0);
  RunUntil(1100);  // the raven call (1 s) has ended
  SndRaven.Play(0);
  EXPECT_EQ(SndRaven.CurrentCopy(), 0);
}

// SndClunk has a single copy, so the play at 100 ms cuts the first sound short and starts it over
// from its first frame.
TEST_F(SoundRules, OneCopyRestartsFromTheBeginning) {
  SndClunk.Play(0);
  RunUntil(100);
  SndClunk.Play(0);
  RunUntil(500);
  EXPECT_LT(Deviation(0, 500, {{&SndClunk, 0, 100, 1.0}, {&SndClunk, 100, 1000, 1.0}}), 1e-6);
}

// The expected gains follow the volume at a factor of ten per 2000 units: -4000 gives 0.01 and
// -2000 gives 0.1.
TEST_F(SoundRules, EachPlayTakesTheBackgroundVolumeOfItsMoment) {
  Prefs().BackgroundVolume = -4000;
  SndRaven.Play(0);
  RunUntil(100);
  Prefs().BackgroundVolume = -2000;  // a copy already sounding keeps its level
  RunUntil(200);
  SndRaven.Play(0);  // the next copy sounds at the new level
  RunUntil(600);
  EXPECT_LT(Deviation(0, 600, {{&SndRaven, 0, 2000, 0.01}, {&SndRaven, 200, 2000, 0.1}}), 1e-6);
}

// The loop goes on from the frame it had reached at the new level. At 300 ms and 44100 Hz that
// frame is 0.3 × 44100 = 13230, which is at300. At 1000 ms it wraps and plays on from frame 0.
TEST_F(SoundRules, AVolumeKeyCarriesTheSceneLoopOnAtTheNewVolume) {
  Prefs().CurrentScene = 4;
  Prefs().BackgroundVolume = -4000;
  SndTorches1.Play(kDsbPlayLooping);
  RunUntil(300);
  Prefs().BackgroundVolume = -2000;
  AdjustBackgroundVolume();
  RunUntil(1500);  // past the end of the 1-second loop
  const size_t at300 = 13230;
  EXPECT_LT(Deviation(0, 1500,
                      {{&SndTorches1, 0, 300, 0.01},
                       {&SndTorches1, 300, 1000, 0.1, at300},
                       {&SndTorches1, 1000, 1500, 0.1}}),
            1e-6);
}

// Scenes 0 to 6 are checked, including 0 and 6, which have no loop. In those two cases
// AdjustBackgroundVolume must leave every sound silent.
TEST_F(SoundRules, AVolumeKeyRestartsOnlyTheCurrentScenesLoop) {
  const struct {
    int16_t scene;
    const clsSound* loop;
  } cases[] = {{0, nullptr},      {1, &SndWind2}, {2, &SndWind}, {3, &SndTorches},
               {4, &SndTorches1}, {5, &SndWind2}, {6, nullptr}};
  clsSound* all[] = {&SndClink, &SndClunk, &SndGate,  &SndTorches, &SndTorches1,
                     &SndWind,  &SndWind2, &SndRaven, &SndSheep1,  &SndSheep2};
  for (const auto& c : cases) {
    // Each case starts from silence, so a loop left sounding by the previous case cannot make the
    // check pass.
    for (clsSound* s : all) s->StopBuffer();
    Prefs().CurrentScene = c.scene;
    AdjustBackgroundVolume();
    for (const clsSound* s : all) EXPECT_EQ(Sounds(*s), s == c.loop) << "scene " << c.scene;
  }
}

// The message falls due at 10 ms and is still pending at 50 ms. The 300 ms clunk must hold the
// wait until 350 to 360 ms, using at most three sleeps, and only DoEvents then runs the message.
TEST_F(SoundRules, WaitForEndHoldsUntilTheSoundHasEndedWithoutProcessingMessages) {
  bool handled = false;
  fp.pump.After(10, [&] { handled = true; });
  RunUntil(50);
  ASSERT_TRUE(SndClunk.Play(0));
  EXPECT_EQ(fp.pump.Elapsed(), 50u) << "Play itself does not wait";
  const uint64_t sleepsBefore = fp.pump.Sleeps();
  SndClunk.WaitForEnd();
  // The clunk lasts 300 ms; the wait sleeps until it is due to end rather than polling it.
  EXPECT_GE(fp.pump.Elapsed(), 350u);
  EXPECT_LE(fp.pump.Elapsed(), 360u);
  EXPECT_LE(fp.pump.Sleeps() - sleepsBefore, 3u);
  EXPECT_FALSE(Sounds(SndClunk));
  EXPECT_FALSE(handled);
  fp.pump.DoEvents();
  EXPECT_TRUE(handled);
}

// Every sounding copy is stopped before any virtual time passes, so the first 100 ms must render
// as exact silence.
TEST_F(SoundRules, StopBufferSilencesEveryCopy) {
  SndRaven.Play(0);
  SndRaven.Play(0);
  SndWind.Play(kDsbPlayLooping);
  SndRaven.StopBuffer();
  SndWind.StopBuffer();
  RunUntil(100);
  EXPECT_EQ(Deviation(0, 100, {}), 0.0);
}

// No SetupSounds runs here, so every global sound starts with no copies.
class UnloadedSounds : public SoundTest {};

// The same checks run with sound enabled and with it disabled. A clsSound that was never opened
// has no copies, plays nothing, and its WaitForEnd takes no virtual time.
TEST_F(UnloadedSounds, PlayAndStopNothingWhetherSoundIsOnOrOff) {
  for (int16_t enabled : {1, 0}) {
    Prefs().Settings.SoundEnabled = enabled;
    clsSound never;
    never.StopBuffer();
    EXPECT_FALSE(never.Play(0)) << "nothing to hold for, so nothing is presented";
    EXPECT_FALSE(never.Play(kDsbPlayLooping));
    const uint64_t before = fp.pump.Elapsed();
    never.WaitForEnd();
    EXPECT_EQ(fp.pump.Elapsed(), before);
    EXPECT_EQ(never.CopyCount(), 0);
  }
}

// With sound off, SetupSounds creates no device and loads no copies. The Play and StopBuffer calls
// that follow show no message box.
TEST_F(UnloadedSounds, WithSoundOffNoDeviceIsCreatedAndNothingLoads) {
  Prefs().Settings.SoundEnabled = 0;
  SetupSounds();
  EXPECT_EQ(devicesCreated, 0);
  EXPECT_EQ(SndClink.CopyCount(), 0);
  EXPECT_EQ(SndSheep2.CopyCount(), 0);
  SndRaven.Play(0);
  SndGate.StopBuffer();
  EXPECT_TRUE(fp.boxes.shown.empty());
}

}  // namespace
}  // namespace varnok
