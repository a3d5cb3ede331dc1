/*
 * Checks the cursor helpers against the fake platform's show count, and the integer randomiser's
 * rounding and spread, along with the helpers recording themselves in LastProcCalled.
 */
#include "common/helpers.h"

#include <gtest/gtest.h>

#include <map>

#include "common/run_state.h"
#include "platform/system_calls.h"
#include "platform/testing/fake_platform.h"

namespace varnok {
namespace {

TEST(HideShowMouse, CallShowCursorUntilTheCountCrossesZero) {
  FakePlatform fp;
  ShowCursor(true);
  ShowCursor(true);  // count 2
  // HideMouse calls ShowCursor(false) until the count is below zero, so from 2 it takes three
  // calls and ends at -1.
  HideMouse();
  EXPECT_EQ(CursorCount(), -1) << "three calls from 2";
  EXPECT_EQ(TheRun().LastProcCalled, "HideMouse");
  HideMouse();
  EXPECT_EQ(CursorCount(), -2) << "at least one call";
  ShowCursor(false);  // -3
  // ShowMouse mirrors it, calling until the count reaches zero or more: from -3 it needs three
  // calls.
  ShowMouse();
  EXPECT_EQ(CursorCount(), 0) << "three calls from -3";
  EXPECT_EQ(TheRun().LastProcCalled, "ShowMouse");
  ShowMouse();
  EXPECT_EQ(CursorCount(), 1);
  EXPECT_TRUE(fp.cursor.visible);
}

TEST(RandInteger, ExactRoundingRule) {
  FakePlatform fp;
  // Each case scripts one random draw r; for 1..50 the result is 1 + r x 49 rounded, so r just
  // under 0.5/49 stays at 1 and just over it gives 2.
  const struct {
    int16_t low, high;
    float r;
    int16_t result;
  } cases[] = {
      {1, 50, 0.0f, 1},
      {1, 50, 0.5f / 49 - 1e-6f, 1},
      {1, 50, 0.5f / 49 + 1e-6f, 2},
      {1, 50, 1.0f / 49, 2},
      {1, 50, 1.5f / 49 - 1e-6f, 2},
      {1, 50, 1.5f / 49 + 1e-6f, 3},
      {1, 50, 0.9999999f, 50},
      // Exact halves (64 x r is exact in single precision) go to the even neighbour.
      {1, 65, 0.5f / 64, 2},  // 1.5 -> 2
      {1, 65, 1.5f / 64, 2},  // 2.5 -> 2
      {1, 65, 2.5f / 64, 4},  // 3.5 -> 4
      {0, 5, 0.1f, 0},        // 0.5 -> 0
      {0, 5, 0.3f, 2},        // 1.5 -> 2
      {0, 5, 0.5f, 2},        // 2.5 -> 2
      {0, 5, 0.7f, 4},        // 3.5 -> 4
  };
  for (const auto& c : cases) {
    // Resetting the position makes each call read this case's single draw.
    fp.random.script = {c.r};
    fp.random.pos = 0;
    EXPECT_EQ(RandInteger(c.low, c.high), c.result) << c.low << ".." << c.high << " r=" << c.r;
  }
  EXPECT_EQ(TheRun().LastProcCalled, "RandInteger");
}

TEST(RandInteger, EndsAreHalfAsLikely) {
  FakePlatform fp;
  std::map<int, int> counts;
  const int n = 600000;
  for (int i = 0; i < n; ++i) counts[RandInteger(0, 5)]++;
  // Expected 0.1, 0.2, 0.2, 0.2, 0.2, 0.1.
  for (int v = 0; v <= 5; ++v) {
    // With r x 5 rounded, 0 and 5 each get an interval half as wide as the other values, hence 0.1
    // against 0.2.
    const double p = (v == 0 || v == 5) ? 0.1 : 0.2;
    EXPECT_NEAR(counts[v] / double(n), p, 0.005) << v;
  }
}

}  // namespace
}  // namespace varnok
