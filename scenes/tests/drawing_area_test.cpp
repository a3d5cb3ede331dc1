// Drawing areas of any size a window can have: every scene is shown and animated without an
// error, from a single pixel up; and the frame a window of any size gets.
#include "common/preferences.h"
#include "common/run_state.h"
#include "scenes/display.h"
#include "scenes/frame_loop.h"
#include "scenes/scene_api.h"
#include "scenes/tests/scene_fixture.h"

namespace varnok {
namespace {

class DrawingArea : public SceneTest {};

TEST_F(DrawingArea, EverySceneRunsAtAnySize) {
  const Size sizes[] = {{1, 1},   {1, 600},   {800, 1},  {2, 2},     {31, 23},
                        {16, 12}, {33, 25},   {7, 100},  {100, 7},   {64, 48},
                        {200, 3}, {511, 383}, {513, 17}, {640, 480}, {1366, 768}};
  for (const Size size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    ResetScenes();
    StartRun(size.width, size.height);
    try {
      InitSurfaces();
      for (int scene = 1; scene <= 5; ++scene) {
        Prefs().CurrentScene = static_cast<int16_t>(scene - 1);
        PickAScene();
        EXPECT_TRUE(TheRun().SceneReady) << "scene " << scene;
        RunFrames(Now() + 400);
      }
    } catch (const ProcessEnded& e) {
      ADD_FAILURE() << "the run ended with " << e.exitCode << ": "
                    << (fp.boxes.shown.empty() ? "" : fp.boxes.shown.back().text);
    }
    EXPECT_TRUE(fp.boxes.shown.empty());
    fp.boxes.shown.clear();
    EXPECT_EQ(Screen().width(), size.width);
    EXPECT_EQ(Screen().height(), size.height);
  }
}

// A window's frame: its own size, a forced 640 x 480 frame centred on it, or for a window larger
// than a surface may be a frame held to the limits, centred.
TEST(FrameForWindow, HoldsTheFrameToWhatASurfaceMayBe) {
  struct Case {
    Size window;
    bool force640;
    int width, height, offsetX, offsetY;
  };
  const Case cases[] = {
      {{1, 1}, false, 1, 1, 0, 0},
      {{31, 23}, false, 31, 23, 0, 0},
      {{1920, 1080}, false, 1920, 1080, 0, 0},
      {{7680, 4320}, false, 7680, 4320, 0, 0},      // 8K UHD, whole
      {{16384, 2048}, false, 16384, 2048, 0, 0},    // exactly at both limits
      {{40000, 300}, false, 16384, 300, 11808, 0},  // wider than a surface may be
      {{300, 32768}, false, 300, 16384, 0, 8192},
      // The largest X window: centred as far as 16-bit window coordinates reach.
      {{65535, 65535}, false, 5792, 5792, 26976, 26976},
      {{1024, 768}, true, 640, 480, 192, 144},
      {{65535, 300}, true, 640, 480, 32128, -90},
      {{640, 480}, true, 640, 480, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.window.width) + " x " + std::to_string(c.window.height));
    const FrameArea f = FrameForWindow(c.window, c.force640);
    EXPECT_EQ(f.width, c.width);
    EXPECT_EQ(f.height, c.height);
    EXPECT_EQ(f.offsetX, c.offsetX);
    EXPECT_EQ(f.offsetY, c.offsetY);
    EXPECT_LE(int64_t{f.width} * f.height, kMaxFramePixels);
  }
}

}  // namespace
}  // namespace varnok
