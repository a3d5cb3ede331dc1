// Failures of the drawing component, injected where the run meets them, and broken scene files.
#include <fstream>

#include "common/build_config.h"
#include "common/error_reports.h"
#include "common/preferences.h"
#include "common/run_state.h"
#include "platform/ddraw/constants.h"
#include "platform/image/bitmap_file.h"
#include "platform/system_calls.h"
#include "scenes/frame_loop.h"
#include "scenes/scene_api.h"
#include "scenes/scene_timer.h"
#include "scenes/tests/scene_fixture.h"

namespace varnok {
namespace {

using ddraw::Diag;

// The fixture's shared steps: opening a small display, catching the simulated end of the process,
// and counting recorded calls.
class Failures : public SceneTest {
 protected:
  // Opens the display at 320 x 240 and changes scene once, so each test starts with a scene's
  // sheets loaded and the timer running.
  void OpenAndShowScene() {
    StartRun(320, 240);
    InitSurfaces();
    PickAScene();
  }
  // Runs `f`, which has to end the process; returns its exit code.
  int Ends(const std::function<void()>& f) {
    try {
      f();
    } catch (const ProcessEnded& e) {
      // In these tests an ended process surfaces as ProcessEnded rather than as a real exit.
      return e.exitCode;
    }
    // Reaching this point means `f` returned normally.
    ADD_FAILURE() << "the process did not end";
    return -1;
  }
  // Makes the run a password-protected one. The tests then expect exactly one protection call,
  // with false, on the way out.
  void ProtectDesktop() {
    Prefs().PasswordHash = 4225;
    Prefs().Settings.PWProtected = 1;
    TheRun().PlatformId = 1;
  }
  // Surface ids let FailNext aim a failure at one surface, so a failure on the back surface is not
  // mistaken for one on the primary.
  uint64_t Back() { return Display().BackSurface->Id(); }
  uint64_t Primary() { return Display().PrimarySurface->Id(); }
  int Restores() {
    int n = 0;
    // Only calls made while Diag().recording was true are counted.
    for (const auto& c : Diag().calls) n += c.op == "Restore";
    return n;
  }
};

TEST_F(Failures, ABusyPresentIsRetriedEvery50msWithTheSceneTimerOff) {
  OpenAndShowScene();
  Display().BackSurface->DrawPicture(RgbImage(8, 8));
  Diag().FailNext("Blt", kDdErrWasStillDrawing, 2, 0, Primary());
  std::vector<bool> timerDuringPauses;
  const uint64_t start = Now();
  fp.pump.At(start + 50, [&] { timerDuringPauses.push_back(SceneTimer().Enabled()); });
  fp.pump.At(start + 100, [&] { timerDuringPauses.push_back(SceneTimer().Enabled()); });
  const size_t presents = Form().window.presentTimes.size();
  UpdatePrimary();
  // Two busy failures, each followed by a 50 ms pause, put the clock at exactly start + 100.
  EXPECT_EQ(Now(), start + 100);
  EXPECT_EQ(timerDuringPauses, (std::vector<bool>{false, false}));
  EXPECT_TRUE(SceneTimer().Enabled());
  // Both failed attempts leave no present; only the final successful one adds a present.
  EXPECT_EQ(Form().window.presentTimes.size(), presents + 1);
  EXPECT_TRUE(fp.boxes.shown.empty());
}

TEST_F(Failures, ALostSurfaceDropsOnePresentRestoresEverythingAndTheNextPresentIsWhole) {
  OpenAndShowScene();
  Diag().recording = true;
  Diag().FailNext("Blt", kDdErrWasStillDrawing, 1, 0, Primary());
  Diag().FailNext("Blt", kDdErrSurfaceLost, 1, 0, Primary());
  const size_t presents = Form().window.presentTimes.size();
  Display().BackSurface->DrawPicture(RgbImage(8, 8));
  UpdatePrimary();
  // A busy pause followed by a lost surface: this present is dropped entirely rather than retried.
  EXPECT_EQ(Form().window.presentTimes.size(), presents);
  EXPECT_FALSE(SceneTimer().Enabled()) << "off since the busy pause, until a present succeeds";
  EXPECT_EQ(Restores(), 3) << "primary, back surface and scene 1's sheet";
  EXPECT_EQ(TheRun().LastProcCalled, "RestoreAll");
  EXPECT_TRUE(fp.boxes.shown.empty());

  // The next present must copy the whole 320 x 240 back surface, not just the changed pixels.
  const int64_t before = Form().window.pixelsShown;
  UpdatePrimary();
  EXPECT_EQ(Form().window.pixelsShown - before, 320 * 240);
  EXPECT_TRUE(SceneTimer().Enabled());
}

TEST_F(Failures, AnyOtherPresentFailureIsReportedAndEndsTheRun) {
  for (bool protectedRun : {false, true}) {
    SCOPED_TRACE(protectedRun ? "protected" : "not protected");
    ResetScenes();
    fp.boxes.shown.clear();
    fp.protection.calls.clear();
    if (protectedRun) ProtectDesktop();
    OpenAndShowScene();
    ShowCursor(false);
    // A generic failure is neither busy nor lost, so it takes the report-and-end path.
    Diag().FailNext("Blt", kDdErrGeneric, 1, 0, Primary());
    EXPECT_EQ(Ends([] { UpdatePrimary(); }), 1);
    ASSERT_EQ(fp.boxes.shown.size(), 1u);
    EXPECT_EQ(fp.boxes.shown[0].text,
              GeneralReport(kDdErrGeneric, "Automation error", " in UpdatePrimary", false));
    EXPECT_EQ(fp.boxes.shown[0].title, "The Unofficial Varnok Screensaver");
    EXPECT_EQ(fp.boxes.shown[0].flags, kMbOk | kMbIconError | kMbSystemModal);
    // The cursor was hidden just before; the report shows it again.
    EXPECT_GE(CursorCount(), 0);
    EXPECT_EQ(fp.protection.calls, protectedRun ? std::vector<bool>{false} : std::vector<bool>{});
    // The saver window is the last thing taken down.
    EXPECT_EQ(Form().log.back(), "Unload");
  }
}

TEST_F(Failures, ASceneChangeThatLosesItsSurfacesIsAbandoned) {
  OpenAndShowScene();
  Diag().recording = true;
  // Lost in the middle of the reveal.
  Diag().FailNext("BltFast", kDdErrSurfaceLost, 1, 5);
  // The surface is lost on the fifth BltFast, partway through the backdrop reveal. The change
  // stops there and SceneReady stays false.
  PickAScene();
  EXPECT_FALSE(TheRun().SceneReady);
  EXPECT_EQ(Restores(), 5) << "primary, back surface, backdrop and scene 2's two sheets";
  EXPECT_TRUE(fp.boxes.shown.empty());
  // An abandoned change does not stop the frame loop.
  EXPECT_TRUE(FramePass());

  // Lost before anything was presented: the timer stays off until the frame loop.
  Diag().FailNext("DrawPicture", kDdErrSurfaceLost);
  PickAScene();
  EXPECT_FALSE(TheRun().SceneReady);
  EXPECT_FALSE(SceneTimer().Enabled());
  EXPECT_TRUE(fp.boxes.shown.empty());
  EXPECT_TRUE(FramePass());
  // The frame pass turns the timer back on, as the PickAScene handler leaves it to do.
  EXPECT_TRUE(SceneTimer().Enabled());
}

// A change abandoned before the new scene's sheets were loaded leaves the scene without them: the
// next sprite step raises the missing-object error (which ends the run through Main's report)
// instead of drawing from a sheet that is not there.
TEST_F(Failures, SpritePassesAfterAnAbandonedChangeRaiseTheMissingObjectError) {
  for (const int toggle : {0, 1}) {
    SCOPED_TRACE(toggle ? "the next pass skips the sprites" : "the next pass draws them");
    OpenAndShowScene();
    TheRun().FrameToggle = static_cast<int16_t>(toggle);
    // This failure comes before the new scene's sheets are loaded, so the scene is left without
    // them.
    Diag().FailNext("DrawPicture", kDdErrSurfaceLost);
    PickAScene();
    ASSERT_FALSE(TheRun().SceneReady);
    int passes = 0;
    int32_t raised = 0;
    try {
      // With toggle 0 the error is expected on pass 0; with toggle 1, on pass 1.
      for (; passes < 4; ++passes) FramePass();
    } catch (const VbError& e) {
      raised = e.number();
    }
    EXPECT_EQ(raised, kErrObjectNotSet);
    EXPECT_EQ(passes, toggle) << "raised on the first pass that draws sprites";
    EXPECT_TRUE(fp.boxes.shown.empty());
    ResetScenes();
  }
}

TEST_F(Failures, ABusyBlitInASceneChangeOrTheFrameLoopIsRetriedAfter50ms) {
  OpenAndShowScene();
  Diag().recording = true;
  Diag().FailNext("Blt", kDdErrWasStillDrawing, 1, 3, Back());
  const uint64_t start = Now();
  PickAScene();
  EXPECT_TRUE(TheRun().SceneReady);
  // 32 reveal steps of 50 ms (i runs from 372 down to 0 in steps of 12), one 50 ms busy pause, and
  // 2000 ms for the rest of the change.
  EXPECT_EQ(Now() - start, 2000u + 32 * 50 + 50);
  EXPECT_TRUE(fp.boxes.shown.empty());

  Diag().FailNext("Blt", kDdErrWasStillDrawing, 2, 0, Back());
  bool timerDuringPause = true;
  fp.pump.At(Now() + 50, [&] { timerDuringPause = SceneTimer().Enabled(); });
  const uint64_t passStart = Now();
  EXPECT_TRUE(FramePass());
  // Two busy pauses of 50 ms each, plus the pass's FrameDelay sleep.
  EXPECT_EQ(Now() - passStart, 100u + static_cast<uint64_t>(TheRun().FrameDelay));
  EXPECT_FALSE(timerDuringPause);
  EXPECT_TRUE(SceneTimer().Enabled()) << "the end of the pass turns it on again";
  int spriteBlits = 0;
  for (const auto& c : Diag().calls) spriteBlits += c.op == "Blt" && c.surface == Back();
  // At least three sprite blits reached the back surface, so the pass went on after the retries.
  EXPECT_GE(spriteBlits, 3);
}

TEST_F(Failures, OtherFramePassFailuresGoToMain) {
  OpenAndShowScene();
  Diag().FailNext("Blt", kDdErrGeneric, 1, 0, Back());
  try {
    // Without a handler in the frame pass, the error propagates out of it instead of showing a
    // box.
    FramePass();
    FAIL() << "no error";
  } catch (const VbError& e) {
    EXPECT_EQ(e.number(), kDdErrGeneric);
  }
  // The frame pass leaves this start-up reference for Main's report, which prints it when run
  // lines are requested.
  EXPECT_EQ(TheRun().StartupRef, 7);
  EXPECT_TRUE(fp.boxes.shown.empty());
}

// Every way a scene file can be unusable gives the PickAScene report and a clean end.
TEST_F(Failures, BrokenSceneFilesAreReportedAndEndTheRun) {
  namespace fs = std::filesystem;
  auto write = [](const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
  };
  auto bytesOf = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    // Reads the whole file as raw bytes.
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
    int32_t number;
  };
  const std::vector<Case> cases = {
      {"missing backdrop", [](const fs::path& f) { fs::remove(f / "Varnok2.BMP"); },
       kErrFileNotFound},
      {"missing sheet", [](const fs::path& f) { fs::remove(f / "sc2_2.bmp"); }, kErrFileNotFound},
      {"truncated sheet",
       [&](const fs::path& f) { write(f / "sc2_1.bmp", bytesOf(f / "sc2_1.bmp").substr(0, 3000)); },
       kErrInvalidPicture},
      {"not a bitmap", [&](const fs::path& f) { write(f / "Varnok2.BMP", "<html>oops</html>"); },
       kErrInvalidPicture},
      {"absurd dimensions",
       [&](const fs::path& f) {
         std::string b = bytesOf(f / "sc2_1.bmp");
         b[18] = 0x00, b[19] = 0x00, b[20] = 0x01, b[21] = 0x00;  // 65536 pixels wide
         write(f / "sc2_1.bmp", b);
       },
       kErrInvalidPicture},
      {"backdrop smaller than the design grid",
       [&](const fs::path& f) {
         // A 200 x 100 backdrop fails on the first reveal strip, whose source rows 372 to 383 lie
         // outside the picture.
         QImage small(200, 100, QImage::Format_RGB32);
         small.fill(Qt::red);
         small.save(QString::fromStdString((f / "Varnok2.BMP").string()), "BMP");
       },
       ddraw::kDdErrInvalidRect},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetScenes();
    WriteStandInScenes(InstallFolder());
    fp.boxes.shown.clear();
    // Starting from scene 0, the fixture's change goes to scene 1, and the change under test goes
    // to scene 2, whose files are damaged.
    Prefs().CurrentScene = 0;
    OpenAndShowScene();
    c.damage(InstallFolder());
    EXPECT_EQ(Ends([] { PickAScene(); }), 1);
    ASSERT_EQ(fp.boxes.shown.size(), 1u);
    EXPECT_EQ(fp.boxes.shown[0].text,
              GeneralReport(c.number, ErrorDescription(c.number), " in PickAScene", false));
    EXPECT_EQ(Form().log.back(), "Unload");
    // Unloading the window ran its close handler, which sets QuitRequested.
    EXPECT_TRUE(TheRun().QuitRequested);
  }
}

TEST_F(Failures, DisplaySetUpFailuresGiveTheirReportUnloadTheSplashAndEnd) {
  // Repeats the number lines of InitSurfacesReport, so each expected text is written out in full.
  const auto numberLines = [](int32_t n) {
    return "Error Number: " + std::to_string(n) + "\r" + ErrorDescription(n) +
           " in InitSurfaces sub.";
  };
  const auto directDraw = [&](int32_t n) {
    return std::string(
               "DirectDraw Error:\rThis error is generally caused by an outdated video driver. "
               "You can find the latest drivers at ") +
           kDriverSite +
           ". If you already have the latest driver and DirectX 2 or higher, please copy down "
           "the following and report it via e-mail to " +
           kSupportContact + ".\r\rVersion: 2.01.0000\rDirectDraw Error\r" + numberLines(n);
  };
  struct Case {
    const char* op;
    int32_t number;
    std::string text;  // the whole report
  };
  const std::vector<Case> cases = {
      {"DirectDrawCreate", kDdErrNoDirectDrawHw, directDraw(kDdErrNoDirectDrawHw)},
      {"CreateSurface", kDdErrOutOfMemory, directDraw(kDdErrOutOfMemory)},
      {"SetHWnd", kErrFileNotFound,
       "Could not find a bitmap file. It's possible the files in the screen saver's directory "
       "have been deleted or corrupted. Please re-install this product."},
      {"CreateClipper", kErrObjectNotLoaded,
       std::string("General Error:\rThis error is usually caused by an outdated copy of "
                   "OLEAUT32.DLL in your system. This is a rare problem because the installer "
                   "should update it automatically. If you get this error, please uninstall the "
                   "screen saver using the Win95 Control Panel ADD/REMOVE PROGRAMS icon, and "
                   "reinstall the screen saver. If the problem persists, please contact me at: ") +
           kSupportContact + "\r\rGeneral Error\r" + numberLines(kErrObjectNotLoaded)},
      {"DrawPicture", kDdErrWasStillDrawing, directDraw(kDdErrWasStillDrawing)},
  };
  for (bool protectedRun : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.op) + (protectedRun ? " protected" : ""));
      ResetScenes();
      Doubles().Reset();
      fp.boxes.shown.clear();
      fp.protection.calls.clear();
      if (protectedRun) ProtectDesktop();
      StartRun(800, 600);
      ShowCursor(false);
      Diag().FailNext(c.op, c.number);
      EXPECT_EQ(Ends([] { InitSurfaces(); }), 1);
      ASSERT_EQ(fp.boxes.shown.size(), 1u);
      EXPECT_EQ(fp.boxes.shown[0].text, c.text);
      EXPECT_EQ(fp.boxes.shown[0].title, "The Unofficial Varnok Screensaver");
      EXPECT_EQ(fp.boxes.shown[0].flags, kMbOk | kMbIconError | kMbSystemModal);
      // The splash is closed exactly once before the box appears.
      EXPECT_EQ(Doubles().splashUnloads, 1);
      EXPECT_GE(CursorCount(), 0);
      EXPECT_EQ(fp.protection.calls, protectedRun ? std::vector<bool>{false} : std::vector<bool>{});
      EXPECT_EQ(Form().log.back(), "Unload");
    }
  }
}

TEST_F(Failures, PresentingBeforeTheDisplayIsOpenIsReportedNotACrash) {
  StartRun(320, 240);
  // Presenting with no surfaces raises an error that goes through UpdatePrimary's report instead
  // of dereferencing a null surface.
  EXPECT_EQ(Ends([] { UpdatePrimary(); }), 1);
  ASSERT_EQ(fp.boxes.shown.size(), 1u);
  EXPECT_NE(fp.boxes.shown[0].text.find("Error Number: 91\r"), std::string::npos);
}

}  // namespace
}  // namespace varnok
