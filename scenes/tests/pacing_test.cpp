// The pass-rate measurement and the delay that holds the loop near ten to twelve passes a second.
#include "common/preferences.h"
#include "common/run_state.h"
#include "platform/system_calls.h"
#include "scenes/frame_loop.h"
#include "scenes/scene_api.h"
#include "scenes/tests/scene_fixture.h"

namespace varnok {
namespace {

TEST(PaceFrameDelay, CreepsOneMillisecondTowardsTheBandAndStaysWithin20To75) {
  struct Case {
    int32_t fps;
    int16_t delay, expected;
  };
  const std::vector<Case> cases = {
      {20, 74, 75}, {20, 75, 75}, {13, 50, 51}, {99, 20, 21},  // too fast: slower
      {8, 21, 20},  {8, 20, 20},  {6, 50, 49},  {9, 75, 74},   // too slow: faster
      {12, 50, 50}, {10, 50, 50}, {11, 75, 75},                // in the band
      {5, 50, 50},  {0, 50, 50},  {1, 21, 21},                 // far too slow: left alone
  };
  for (const Case& c : cases) {
    ResetRunState();
    TheRun().FramesPerSecond = c.fps;
    TheRun().FrameDelay = c.delay;
    PaceFrameDelay();
    EXPECT_EQ(TheRun().FrameDelay, c.expected) << c.fps << " fps at " << c.delay << " ms";
  }
}

class Pacing : public SceneTest {
 protected:
  void StartFrameLoop() {
    StartRun(320, 240);
    InitSurfaces();
    PickAScene();
  }
};

// A pass that costs nothing runs at 1000 / FrameDelay passes a second, which is too fast until
// the delay reaches 75; on a slow machine the delay comes down to 20.
TEST_F(Pacing, TheDelaySettlesAtTheEndThatSuitsTheMachine) {
  StartFrameLoop();
  RunFrames(Now() + 60000);
  EXPECT_EQ(TheRun().FrameDelay, 75);
  EXPECT_EQ(TheRun().FramesPerSecond, 13);

  // Only passes where the sprites moved present anything: 200 ms on every second pass.
  Form().window.onPresent = [&] { fp.pump.Advance(200); };
  RunFrames(Now() + 120000);
  EXPECT_EQ(TheRun().FrameDelay, 20);
  EXPECT_EQ(TheRun().FramesPerSecond, 8);
}

// The counter changes sign after 24.8 days and wraps after 49.7; the loop keeps measuring.
TEST_F(Pacing, MeasuresRightAcrossTheMillisecondCounterWrapping) {
  for (uint32_t crossing : {0x40000000u, 0x80000000u, 0u}) {
    SCOPED_TRACE(crossing);
    ResetScenes();
    ResetRunState();
    // The frame loop starts 10 s before the crossing (the set-up and first scene take 5.6 s).
    fp.pump.Advance(static_cast<uint32_t>(crossing - 15600u - timeGetTime()));
    TheRun().FpsLastTime = timeGetTime();
    StartFrameLoop();
    const uint64_t end = Now() + 20000;
    int measurements = 0;
    while (Now() < end) {
      const uint32_t last = TheRun().FpsLastTime;
      FramePass();
      measurements += TheRun().FpsLastTime != last;
      EXPECT_GE(TheRun().FramesPerSecond, 0);
      EXPECT_LE(TheRun().FramesPerSecond, 20);
    }
    EXPECT_GE(measurements, 19);
    EXPECT_EQ(TheRun().FramesPerSecond, 13);
  }
}

TEST_F(Pacing, ARateAbove99IsKeptAs99) {
  StartFrameLoop();
  TheRun().FpsFrameCount = 149;
  TheRun().FpsLastTime = timeGetTime() - 1001;
  FrameTiming();
  EXPECT_EQ(TheRun().FramesPerSecond, 99);
  EXPECT_EQ(TheRun().FpsFrameCount, 0);
}

TEST_F(Pacing, SpritesMoveOnEverySecondPassAndOnlyThoseReachTheWindow) {
  StartFrameLoop();
  const size_t before = Form().window.presentTimes.size();
  const int passes = RunFrames(Now() + 10000);
  const size_t presents = Form().window.presentTimes.size() - before;
  EXPECT_EQ(presents, static_cast<size_t>((passes + 1) / 2));
}

}  // namespace
}  // namespace varnok
