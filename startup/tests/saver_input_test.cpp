// The saver window's key and mouse rules, with positions in twips (15 per pixel).
#include "startup/saver_input.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/preferences.h"
#include "common/run_state.h"
#include "common/tests/dialog_testing.h"
#include "password/exit_password.h"
#include "platform/input_codes.h"
#include "platform/system_calls.h"
#include "platform/testing/fake_platform.h"
#include "platform/testing/test_backend.h"
#include "scenes/saver_form.h"
#include "startup/tests/recording_parts.h"

namespace varnok {
namespace {

// Multiplying pixel coordinates by this gives the twip values the mouse handlers take.
constexpr float kPx = 15.0f;

class SaverInput : public ::testing::Test {
 protected:
  // Rerun for each table row; SceneReady true lets the scene-skip key act.
  void SetUp() override {
    StartRecordedRun();
    TheRun().SceneReady = true;
    Prefs().Settings.SoundEnabled = 1;
  }
  static bool Ends(const std::function<void()>& input) { return EndsTheProcess(input); }
  FakePlatform fp;
  TestForms forms;
};

// Each step is 250 (-1000 down gives -1250, three ups give -250), clamped to -4000..0 so -3900
// down gives -4000; a press at a limit still restarts the loop and clicks, and a held key steps
// only once.
TEST_F(SaverInput, VolumeKeysStepOncePerPressAndClamp) {
  struct Case {
    const char* what;
    int32_t start;
    int16_t key;
    int presses;   // key-downs, each followed by a release when `release`
    bool release;  // false: one press held down, the rest are its repeats
    int32_t volume;
    int steps;  // loop restarts and clicks
  } cases[] = {
      {"one press down", -1000, kVkSubtract, 1, true, -1250, 1},
      {"one press up", -1000, kVkAdd, 1, true, -750, 1},
      {"held down: repeats do nothing", -1000, kVkSubtract, 5, false, -1250, 1},
      {"three presses", -1000, kVkAdd, 3, true, -250, 3},
      {"-3900 held gives -4000, not -4150", -3900, kVkSubtract, 4, false, -4000, 1},
      {"at -4000 a press still restarts and clicks", -4000, kVkSubtract, 2, true, -4000, 2},
      {"at 0 a press still restarts and clicks", 0, kVkAdd, 1, true, 0, 1},
      {"-100 up gives 0", -100, kVkAdd, 1, true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Prefs().BackgroundVolume = c.start;
    // With release false, the later key-downs are repeats of the first and must do nothing.
    for (int i = 0; i < c.presses; ++i) {
      EXPECT_FALSE(Ends([&] { SaverWindow_KeyDown(c.key, 0); }));
      if (c.release) SaverWindow_KeyUp(c.key, 0);
    }
    EXPECT_EQ(Prefs().BackgroundVolume, c.volume);
    EXPECT_EQ(Doubles().Count("AdjustBackgroundVolume"), c.steps);
    EXPECT_EQ(Doubles().Count("Clink"), c.steps);
    // The loop restarts at the new volume before the click sounds at it.
    if (c.steps > 0) {
      // Only the front is checked: the first call of the first press.
      EXPECT_EQ(Doubles().calls.front(), "AdjustBackgroundVolume");
    }
  }
}

// Only keypad minus and plus with sound on, and keypad asterisk, keep the run going; the main
// keyboard's look-alikes, unknown keys and the volume keys with sound off end it.
TEST_F(SaverInput, KeysThatEndTheRun) {
  struct Case {
    const char* what;
    int16_t key;
    int16_t soundEnabled;
    bool ends;
  } cases[] = {
      {"a letter", 'A', 1, true},
      // The main keyboard's keys as Windows reports them (VK_OEM_MINUS, VK_OEM_PLUS, and "8",
      // which carries "*").
      {"main keyboard minus", 189, 1, true},
      {"main keyboard plus", 187, 1, true},
      {"main keyboard asterisk", '8', 1, true},
      {"keypad minus, sound off", kVkSubtract, 0, true},
      {"keypad plus, sound off", kVkAdd, 0, true},
      {"keypad minus, sound on", kVkSubtract, 1, false},
      {"keypad asterisk", kVkMultiply, 1, false},
      {"keypad asterisk, sound off", kVkMultiply, 0, false},
      {"an unknown key", 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Prefs().Settings.SoundEnabled = c.soundEnabled;
    fp.store.writes.clear();
    EXPECT_EQ(Ends([&] { SaverWindow_KeyDown(c.key, 0); }), c.ends);
    if (c.ends) {
      EXPECT_EQ(fp.store.writes, std::vector<std::string>{"Volume=3000"})
          << "the saver window stores the volume even when it did not change";
    }
  }
}

// The skip key picks a new scene only when SceneReady is set and resets SceneMinuteCount to 0; a
// repeat arriving inside PickAScene, while SceneReady is false, is ignored.
TEST_F(SaverInput, SceneSkipOnlyWhenTheSceneIsReady) {
  TheRun().SceneReady = false;
  EXPECT_FALSE(Ends([] { SaverWindow_KeyDown(kVkMultiply, 0); }));
  EXPECT_EQ(Doubles().Count("PickAScene"), 0) << "during a reveal the key does nothing";
  TheRun().SceneReady = true;
  TheRun().SceneMinuteCount = 7;
  // A repeat of the key arriving during the change it started does nothing either.
  Doubles().onPickAScene = [] {
    TheRun().SceneReady = false;
    SaverWindow_KeyDown(kVkMultiply, 0);
    TheRun().SceneReady = true;
  };
  EXPECT_FALSE(Ends([] { SaverWindow_KeyDown(kVkMultiply, 0); }));
  EXPECT_EQ(Doubles().Count("PickAScene"), 1);
  EXPECT_EQ(TheRun().SceneMinuteCount, 0) << "the scene timer counts afresh";
}

// A key arriving inside PickAScene still ends the process; a scene change does not block the end.
TEST_F(SaverInput, InputDuringASceneChangeStillEndsTheRun) {
  Doubles().onPickAScene = [] { SaverWindow_KeyDown('X', 0); };
  EXPECT_TRUE(Ends([] { SaverWindow_KeyDown(kVkMultiply, 0); }));
}

// IgnoreFirstMouse swallows one event and clears itself; for moves, the next one only records a
// starting position.
TEST_F(SaverInput, FirstMouseEventIsSwallowed) {
  TheRun().IgnoreFirstMouse = true;
  EXPECT_FALSE(Ends([] { SaverWindow_MouseDown(1, 0, 0, 0); }));
  EXPECT_FALSE(TheRun().IgnoreFirstMouse);
  EXPECT_TRUE(Ends([] { SaverWindow_MouseDown(1, 0, 0, 0); }));

  SetUp();
  TheRun().IgnoreFirstMouse = true;
  EXPECT_FALSE(Ends([] { SaverWindow_MouseMove(0, 0, 100 * kPx, 100 * kPx); }));
  EXPECT_FALSE(Ends([] { SaverWindow_MouseMove(0, 0, 500 * kPx, 500 * kPx); }))
      << "a position is learnt before anything is compared";
  EXPECT_TRUE(Ends([] { SaverWindow_MouseMove(0, 0, 510 * kPx, 500 * kPx); }));
}

// A move ends the run only when x or y differs by more than 2 pixels (30 twips); 2.5 pixels
// already ends it, so fractions count.
TEST_F(SaverInput, TwoPixelsStayThreeEnd) {
  struct Case {
    float dx, dy;
    bool ends;
  } cases[] = {{2, 0, false}, {0, 2, false}, {-2, -2, false}, {3, 0, true},
               {0, 3, true},  {0, -3, true}, {-3, 0, true},   {2.5f, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    SetUp();
    EXPECT_FALSE(Ends([] { SaverWindow_MouseMove(0, 0, 400 * kPx, 300 * kPx); }));
    EXPECT_EQ(Ends([&] { SaverWindow_MouseMove(0, 0, (400 + c.dx) * kPx, (300 + c.dy) * kPx); }),
              c.ends);
  }
}

// The reference point follows each move, so 100 steps of 2 pixels never end the run, while one
// 3-pixel step does.
TEST_F(SaverInput, SlowDriftNeverEndsButAJumpDoes) {
  float x = 400;
  SaverWindow_MouseMove(0, 0, x * kPx, 300 * kPx);
  for (int i = 0; i < 100; ++i) {
    x += 2;
    ASSERT_FALSE(Ends([&] { SaverWindow_MouseMove(0, 0, x * kPx, 300 * kPx); })) << i;
  }
  EXPECT_TRUE(Ends([&] { SaverWindow_MouseMove(0, 0, (x + 3) * kPx, 300 * kPx); }));
}

TEST_F(SaverInput, MovingAlongTheScreenEdgeEnds) {
  // Position 0 is the edge, not "no position yet".
  SaverWindow_MouseMove(0, 0, 0, 300 * kPx);
  // The move at x 0 was recorded as a position, so 10 pixels down from it ends the run.
  EXPECT_TRUE(Ends([] { SaverWindow_MouseMove(0, 0, 0, 310 * kPx); }));
}

TEST_F(SaverInput, PositionsBeyond16BitTwipsWork) {
  // 3840 pixels are 57600 twips.
  SaverWindow_MouseMove(0, 0, 3800 * kPx, 2100 * kPx);
  EXPECT_FALSE(Ends([] { SaverWindow_MouseMove(0, 0, 3802 * kPx, 2100 * kPx); }));
  EXPECT_TRUE(Ends([] { SaverWindow_MouseMove(0, 0, 3805 * kPx, 2100 * kPx); }));
}

// Moving 20 pixels opens the prompt; unanswered, it is cancelled after 15 s and the stored
// position is dropped, so a far move afterwards only records a new one.
TEST_F(SaverInput, CancelledPromptForgetsThePositionAndGoesOn) {
  Prefs().Settings.PWProtected = 1;
  Prefs().PasswordHash = 4225;
  SaverWindow_MouseMove(0, 0, 400 * kPx, 300 * kPx);
  // Nobody answers: 15 s later the run goes on.
  EXPECT_FALSE(Ends([] { SaverWindow_MouseMove(0, 0, 420 * kPx, 300 * kPx); }));
  EXPECT_EQ(PasswordResult, kPasswordCancelled);
  // The next move is compared with itself, not with the point before the prompt.
  EXPECT_FALSE(Ends([] { SaverWindow_MouseMove(0, 0, 600 * kPx, 300 * kPx); }));
}

// FramePass in RecordingParts stops the loop once QuitRequested is set.
TEST_F(SaverInput, ClosingTheWindowStopsTheFrameLoop) {
  SaverWindow_QueryUnload();
  EXPECT_TRUE(TheRun().QuitRequested);
}

}  // namespace
}  // namespace varnok
