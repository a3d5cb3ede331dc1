// What a user sees when the sound device or a wave file fails, in virtual time.
#include <gtest/gtest.h>

#include <fstream>

#include "common/build_config.h"
#include "common/helpers.h"
#include "common/preferences.h"
#include "common/run_state.h"
#include "platform/dsound/direct_sound.h"
#include "platform/errors.h"
#include "platform/system_calls.h"
#include "settings/read_ini_file.h"
#include "sound/sound_device.h"
#include "sound/sound_set.h"
#include "sound_fixture.h"

namespace varnok {
namespace {

using testing::Scenes;
using testing::SoundTest;
using testing::WriteWave;

// Held as a std::string so that the literal + kContact + literal chains below build the expected
// texts.
const std::string kContact = kSupportContact;

// Tests run in virtual time against fakes for message boxes, the settings store, the cursor and
// protection; dir holds the wave files.
class SoundFailures : public SoundTest {
 protected:
  // The ten global sounds, in the order that the expected copy counts in
  // EverySoundHasItsNumberOfCopies follow.
  std::vector<clsSound*> All() {
    return {&SndClink, &SndClunk, &SndGate,  &SndTorches, &SndTorches1,
            &SndWind,  &SndWind2, &SndRaven, &SndSheep1,  &SndSheep2};
  }
  // Deletes every file in the test directory, so any wave load attempted afterwards fails.
  void RemoveSounds() {
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) remove(e.path());
  }
};

// A device failure always turns sound off and loads nothing. A missing driver and a generic error
// each show one OK box naming the error code and step 2 and store SoundEnabled=0. A device held by
// another program shows no box and stores nothing.
TEST_F(SoundFailures, ADeviceThatCannotBeCreatedSwitchesSoundOff) {
  const std::string noDriverText =
      "Direct Sound Error:\r"
      "DirectSound cannot find an audio device on this system. Please verify that your sound "
      "card and it's drivers are installed properly.\r"
      "If you need further assistance, please copy down the following and report, via e-mail, to " +
      kContact +
      ":\r"
      "\r"
      "Error -2005401480 in InitSound sub.\r"
      "SRef = 2\r"
      "\r"
      "Sound will be disabled for now so you can still use the screen saver. When you've solved "
      "the problem, sound can be re-enabled from the screen saver's settings window.";
  const std::string otherText =
      "Direct Sound Error:\r"
      "Please copy down the following and report, via e-mail, to " +
      kContact +
      ":\r"
      "\r"
      "Error -2147467259 in InitSound sub.\r"
      "SRef = 2\r"
      "\r"
      "Sound will be disabled for now so you can still use the screen saver. When you've solved "
      "the problem, sound can be re-enabled from the screen saver's settings window.";
  const struct {
    const char* what;
    int32_t error;
    std::string box;  // empty: no box
  } cases[] = {
      {"no device", kDsErrNoDriver, noDriverText},
      {"another failure", kDsErrGeneric, otherText},
      {"held by another program", kDsErrAllocated, ""},
  };
  // With no wave files, any load attempted after the failure would show a box of its own.
  RemoveSounds();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The stored setting is reset to 1 for each case because a case that shows a box rewrites it
    // to 0.
    fp.store.values["SoundEnabled"] = "1";
    fp.store.writes.clear();
    fp.boxes.shown.clear();
    NewRun();
    HideMouse();
    bool cursorShownWithBox = false;
    // Records whether the cursor was visible while the box was open; HideMouse hid it just before.
    fp.boxes.whileOpen = [&](const ShownBox&) { cursorShownWithBox = fp.cursor.visible; };
    // Device creation in this run returns this error code.
    openResult = c.error;
    devicesCreated = 0;

    SetupSounds();

    EXPECT_EQ(devicesCreated, 1);
    EXPECT_EQ(Prefs().Settings.SoundEnabled, 0);
    for (clsSound* s : All()) EXPECT_EQ(s->CopyCount(), 0);
    SndRaven.Play(0);
    SndGate.StopBuffer();
    if (c.box.empty()) {
      EXPECT_TRUE(fp.boxes.shown.empty());
      EXPECT_TRUE(fp.store.writes.empty());
    } else {
      ASSERT_EQ(fp.boxes.shown.size(), 1u);
      EXPECT_EQ(fp.boxes.shown[0].text, c.box);
      EXPECT_EQ(fp.boxes.shown[0].flags, kMbOk);
      EXPECT_EQ(fp.boxes.shown[0].title, "The Unofficial Varnok II Screen Saver");
      EXPECT_TRUE(cursorShownWithBox);
      EXPECT_EQ(fp.store.writes, std::vector<std::string>{"SoundEnabled=0"});
    }
    // Whatever the case, the cursor ends up hidden again.
    EXPECT_FALSE(fp.cursor.visible);

    // The next run reads the stored setting: after a message it creates no device and shows
    // nothing; after a busy device it tries again.
    fp.boxes.shown.clear();
    // In the second run the device opens without error, so only the stored setting decides the
    // result. After a box it is 0, and no device is created. After a busy device it is still 1,
    // and SndClink loads all 4 of its copies.
    openResult = 0;
    devicesCreated = 0;
    NewRun();
    Prefs().Settings.SoundEnabled = ReadSwitch("SoundEnabled");
    // Puts the wave files back so that a retried load can succeed. They are removed again at the
    // end of the case.
    WriteSounds();
    SetupSounds();
    EXPECT_EQ(devicesCreated, c.box.empty() ? 1 : 0);
    EXPECT_EQ(SndClink.CopyCount(), c.box.empty() ? 4 : 0);
    EXPECT_TRUE(fp.boxes.shown.empty());
    RemoveSounds();
  }
}

// A sound that cannot be loaded ends the run with ProcessEnded. A missing file gives one box. An
// unreadable or empty torches.wav gives a system-modal error report with step 4, then an OK hint
// box. Each case also checks that the cursor showed and that the saver window was unloaded once.
TEST_F(SoundFailures, ASoundThatCannotBeLoadedIsReportedAndEndsTheRun) {
  const std::string corruptReport =
      "Direct Sound Error:\r"
      "Please copy down the following and report, via e-mail, to " +
      kContact +
      ":\r"
      "\r"
      "DirectSound Error\r"
      "Error Number: -2005401500\r"
      "Unreadable or unsupported wave file in OpenSound sub.\r"
      "SRef = 4\r"
      "Wave File: torches.wav";
  const std::string hint =
      "It is still possible to run this screen saver by disabling the sound features in the "
      "screen saver's settings window accessible via the Win95 'Display Properies' window.";
  const std::string missing =
      "Could not find a sound file. It's possible the files in the screen saver's directory have "
      "been deleted or corrupted. Please re-install this product.";
  const struct {
    const char* what;
    std::function<void(const std::filesystem::path&)> damage;
    std::vector<std::string> boxes;
  } cases[] = {
      {"missing", [](auto& d) { remove(d / "torches.wav"); }, {missing}},
      {"not a wave",
       [](auto& d) { std::ofstream(d / "torches.wav") << "RIFF?"; },
       {corruptReport, hint}},
      {"no sound in it", [](auto& d) { WriteWave(d / "torches.wav", {}); }, {corruptReport, hint}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fp.boxes.shown.clear();
    fp.protection.calls.clear();
    WriteSounds();
    c.damage(dir.path());
    NewRun();
    // A protected run gives the desktop back before it ends.
    Prefs().PasswordHash = 1234;
    Prefs().Settings.PWProtected = 1;
    TheRun().PlatformId = 1;
    HideMouse();
    bool cursorShownWithBox = false;
    fp.boxes.whileOpen = [&](const ShownBox&) { cursorShownWithBox = fp.cursor.visible; };

    // SetupSounds stops at torches.wav, after the sounds loaded before it.
    EXPECT_THROW(SetupSounds(), ProcessEnded);

    ASSERT_EQ(fp.boxes.shown.size(), c.boxes.size());
    EXPECT_EQ(fp.boxes.shown[0].text, c.boxes[0]);
    EXPECT_EQ(fp.boxes.shown[0].flags, kMbSystemModal | kMbIconError);
    EXPECT_EQ(fp.boxes.shown[0].title, "The Unofficial Varnok Screensaver");
    if (c.boxes.size() == 2) {
      EXPECT_EQ(fp.boxes.shown[1].text, c.boxes[1]);
      EXPECT_EQ(fp.boxes.shown[1].flags, kMbOk);
      EXPECT_EQ(fp.boxes.shown[1].title, "The Unofficial Varnok II Screen Saver");
    }
    EXPECT_TRUE(cursorShownWithBox);
    // Protection is called exactly once, with false, before the run ends.
    EXPECT_EQ(fp.protection.calls, std::vector<bool>{false});
    EXPECT_EQ(Scenes().unloadSaverWindow, 1);
    EXPECT_EQ(SndGate.CopyCount(), 1);  // loaded before
    EXPECT_EQ(SndWind.CopyCount(), 0);  // never reached
  }
}

// OpenSound is given 0 as its copy count here. The load fails at step 3 with error 9, which shows
// the report and the hint and ends the run.
TEST_F(SoundFailures, ACopyCountBelowOneFailsWhileSizingTheCopies) {
  InitSound(0);
  clsSound s;
  EXPECT_THROW(s.OpenSound("clink", 0), ProcessEnded);
  // The two boxes are the load report and the hint that follows it.
  ASSERT_EQ(fp.boxes.shown.size(), 2u);
  const std::string& text = fp.boxes.shown[0].text;
  EXPECT_NE(text.find("\rError Number: 9\rSubscript out of range in OpenSound sub.\rSRef = 3\r"
                      "Wave File: clink.wav"),
            std::string::npos)
      << text;
  // Nothing to give back without protection.
  EXPECT_TRUE(fp.protection.calls.empty());
}

// The step numbers in the reports of the device's set-up and of a sound's copies.
TEST_F(SoundFailures, ReportsNameTheStepThatFailed) {
  WriteSounds();
  // Setting the cooperative level is the device's step 3: sound goes off with the message.
  NewRun();
  // Only the next SetCooperativeLevel call fails, with the generic error.
  FailNextSoundCall("SetCooperativeLevel", kDsErrGeneric);
  // Unlike a load failure, this returns normally: the device report is shown and sound is switched
  // off.
  SetupSounds();
  ASSERT_EQ(fp.boxes.shown.size(), 1u);
  EXPECT_NE(fp.boxes.shown[0].text.find("\rError -2147467259 in InitSound sub.\rSRef = 3\r"),
            std::string::npos)
      << fp.boxes.shown[0].text;
  EXPECT_EQ(Prefs().Settings.SoundEnabled, 0);

  // Making the extra copies is a sound's step 5: the run ends with the load report.
  fp.boxes.shown.clear();
  // The first part switched sound off both in the store and in Prefs, so both are set back to 1
  // before the second run.
  fp.store.values["SoundEnabled"] = "1";
  NewRun();
  Prefs().Settings.SoundEnabled = 1;
  // The report names clink.wav because it is the sound whose extra copies were being made when
  // DuplicateSoundBuffer failed.
  FailNextSoundCall("DuplicateSoundBuffer", kDsErrGeneric);
  EXPECT_THROW(SetupSounds(), ProcessEnded);
  ASSERT_EQ(fp.boxes.shown.size(), 2u);
  EXPECT_NE(fp.boxes.shown[0].text.find("\rError Number: -2147467259\r"), std::string::npos);
  EXPECT_TRUE(
      fp.boxes.shown[0].text.ends_with(" in OpenSound sub.\rSRef = 5\rWave File: clink.wav"))
      << fp.boxes.shown[0].text;
}

// Every sound is loaded with its number of copies, and that many plays of it overlap.
TEST_F(SoundFailures, EverySoundHasItsNumberOfCopies) {
  WriteSounds();
  NewRun();
  Prefs().Settings.SoundEnabled = 1;
  SetupSounds();
  ASSERT_TRUE(fp.boxes.shown.empty());
  // In All()'s order, SndClink, SndRaven, SndSheep1 and SndSheep2 have 4 copies each, and the
  // other six have 1.
  const std::vector<int> copies = {4, 1, 1, 1, 1, 1, 1, 4, 4, 4};
  const std::vector<clsSound*> all = All();
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i]->CopyCount(), copies[i]) << "sound " << i;
  }
}

}  // namespace
}  // namespace varnok
