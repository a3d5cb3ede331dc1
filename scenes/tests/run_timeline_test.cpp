// The order and timing of a run as the screen shows it: the transition picture, the reveal, the
// scene timer.
#include "assets/builtin_pictures.h"
#include "common/preferences.h"
#include "common/run_state.h"
#include "platform/ddraw/raster.h"
#include "platform/qt/qt_image.h"
#include "platform/timer.h"
#include "scenes/scene_api.h"
#include "scenes/scene_timer.h"
#include "scenes/tests/scene_fixture.h"

namespace varnok {
namespace {

// The transition picture as it should fill a screen of this size.
QImage ExpectedTransition(QSize size) {
  auto pixels = ddraw::HeapPixels::Create(size.width(), size.height());
  ddraw::DrawFitted(*pixels, BuiltinPicture(Transition));
  return ToQImage(pixels->Copy());
}

using Timeline = SceneTest;

TEST_F(Timeline, DisplaySetUpShowsTheWindowAndHoldsTheTransitionPictureTwoSeconds) {
  StartRun(1024, 768);
  InitSurfaces();
  EXPECT_EQ(Form().log, (std::vector<std::string>{"Load", "Show"}));
  EXPECT_EQ(Screen(), ExpectedTransition({1024, 768}));
  EXPECT_EQ(Form().window.presentTimes, (std::vector<uint64_t>{0}));
  EXPECT_EQ(Now(), 2000u);
  EXPECT_TRUE(SceneTimer().Enabled());  // the first present starts it
  EXPECT_EQ(Display().BackSurface->Width(), 1024);
  EXPECT_FLOAT_EQ(TheRun().ScaleX, 2.0f);
  EXPECT_TRUE(Doubles().sounds.empty());
}

TEST_F(Timeline, ASceneChangeShowsTheTransitionThenRevealsTheBackdropIn32StepsFromTheBottom) {
  StartRun(1024, 768);
  InitSurfaces();
  const uint64_t start = Now();
  bool readyDuringReveal = true;
  QImage afterFirstStep;
  fp.pump.At(start + 2000, [&] {
    readyDuringReveal = TheRun().SceneReady;
    afterFirstStep = Screen().copy();
  });
  PickAScene();

  const std::vector<uint64_t>& t = Form().window.presentTimes;
  ASSERT_EQ(t.size(), 1u + 1u + 32u);  // display set-up, transition, 32 strips
  EXPECT_EQ(t[1], start);
  for (int k = 0; k < 32; ++k) EXPECT_EQ(t[2 + k], start + 2000 + 50 * k) << "strip " << k;
  EXPECT_FALSE(readyDuringReveal);
  EXPECT_TRUE(TheRun().SceneReady);
  EXPECT_EQ(Prefs().CurrentScene, 1);

  // After the first strip the old picture has moved up by 12 design rows (24 pixels) and the
  // bottom strip of the backdrop has come in under it.
  const QImage transition = ExpectedTransition({1024, 768});
  for (int y : {0, 100, 700}) {
    EXPECT_EQ(afterFirstStep.pixel(300, y), transition.pixel(300, y + 24)) << y;
  }
  EXPECT_EQ(afterFirstStep.pixel(10, 744), BackdropColour(1, 5, 372));
  EXPECT_EQ(afterFirstStep.pixel(1023, 767), BackdropColour(1, 511, 383));

  // At the end every pixel is the backdrop, doubled, with no seam between the strips.
  const QImage screen = Screen();
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x)
      ASSERT_EQ(screen.pixel(x, y), BackdropColour(1, x / 2, y / 2)) << x << "," << y;
  EXPECT_FALSE(Display().SceneBackdrop) << "the backdrop surface is released after the reveal";
}

// 720 rows are 1.875 per design row: strips of 22 or 23 rows pushed up by 22 each step drift
// against the grid; the finished scene must still be the backdrop exactly, under the sprites'
// own rectangles.
TEST_F(Timeline, AtAHeightThatIsNoMultipleOf384TheRevealedBackdropCoversEveryRow) {
  StartRun(1280, 720);
  InitSurfaces();
  PickAScene();
  int wrong = 0;
  const QImage screen = Screen();
  for (int y = 0; y < 720; ++y) {
    for (int x = 0; x < 1280; x += 7) {
      const int dx = static_cast<int>((x + 0.5) * 512 / 1280);
      const int dy = static_cast<int>((y + 0.5) * 384 / 720);
      wrong += screen.pixel(x, y) != BackdropColour(1, dx, dy);
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(Timeline, AForcedFrameIsCentredWithBlackAround) {
  StartRun(1024, 768, true);
  InitSurfaces();
  PickAScene();
  // 640 x 480 at (192, 144): a 1.25 scale of the design grid.
  const QImage screen = Screen();
  EXPECT_EQ(screen.pixel(192, 144), BackdropColour(1, 0, 0));
  EXPECT_EQ(screen.pixel(831, 623), BackdropColour(1, 511, 383));
  for (QPoint p : {QPoint(191, 300), QPoint(500, 143), QPoint(832, 300), QPoint(500, 624),
                   QPoint(0, 0), QPoint(1023, 767)}) {
    EXPECT_EQ(screen.pixel(p), qRgb(0, 0, 0)) << p.x() << "," << p.y();
  }
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      ASSERT_EQ(
          screen.pixel(192 + x, 144 + y),
          BackdropColour(1, static_cast<int>((x + 0.5) / 1.25), static_cast<int>((y + 0.5) / 1.25)))
          << x << "," << y;
}

// When the scene timer changes scenes, counted from the transition picture of the last change.
TEST_F(Timeline, TheSceneChangesAfterSceneMinutesAndNeverWithZero) {
  struct Case {
    int minutes;
    uint64_t runFor;
    std::vector<int> expectedChangesAtMinute;
  };
  const std::vector<Case> cases = {
      {1, 200000, {1, 2, 3}},
      {2, 300000, {2, 4}},
      {0, 600000, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("SceneMinutes " + std::to_string(c.minutes));
    ResetScenes();
    ResetRunState();
    Doubles().Reset();
    Prefs().CurrentScene = 0;
    Prefs().Settings.SceneMinutes = c.minutes;
    StartRun(640, 480);
    InitSurfaces();
    PickAScene();
    const uint64_t shownAt = Now() - 2000 - 32 * 50;  // the first scene's transition picture
    RunFrames(shownAt + c.runFor);

    std::vector<uint64_t> clunks;
    for (const SoundCall& s : Doubles().sounds)
      if (s.sound == "Clunk") clunks.push_back(s.atMs);
    ASSERT_EQ(clunks.size(), c.expectedChangesAtMinute.size());
    // Each change takes 3.6 s, and the timer counts from its transition picture.
    uint64_t previous = shownAt;
    for (size_t i = 0; i < clunks.size(); ++i) {
      const uint64_t minutes = static_cast<uint64_t>(c.minutes);
      EXPECT_GE(clunks[i], previous + minutes * 60000);
      EXPECT_LT(clunks[i], previous + minutes * 60000 + 100);
      previous = clunks[i];
    }
    EXPECT_EQ(Prefs().CurrentScene, 1 + static_cast<int>(clunks.size()));
  }
}

TEST_F(Timeline, SceneReadyStaysFalseWhileAChangeFromTheTimerRuns) {
  StartRun(640, 480);
  InitSurfaces();
  PickAScene();
  RunFrames(Now() + 1000);
  // A change started from the timer's own tick: the timer may not start another one inside it.
  std::vector<bool> readyInside;
  const uint64_t from = Now();
  for (uint64_t at = from + 10; at < from + 3600; at += 200) {
    fp.pump.At(at, [&] { readyInside.push_back(TheRun().SceneReady); });
  }
  Prefs().Settings.SceneMinutes = 1;
  TheRun().SceneMinuteCount = 0;
  SceneTimer_Timer();
  EXPECT_EQ(readyInside, std::vector<bool>(readyInside.size(), false));
  EXPECT_TRUE(TheRun().SceneReady);
  EXPECT_EQ(TheRun().SceneMinuteCount, 0);
  EXPECT_EQ(Prefs().CurrentScene, 2);
  EXPECT_FALSE(readyInside.empty());
}

}  // namespace
}  // namespace varnok
