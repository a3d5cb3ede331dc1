// Whole runs through Main with the real scene engine, in virtual time: the order of what the
// screen shows, and Main's handler for what the frame loop cannot handle itself.
#include "common/preferences.h"
#include "common/run_state.h"
#include "platform/ddraw/constants.h"
#include "platform/system_calls.h"
#include "platform/timer.h"
#include "scenes/saver_form.h"
#include "scenes/scene_api.h"
#include "scenes/tests/scene_fixture.h"
#include "startup/main_dispatch.h"
#include "startup/saver_parts.h"

namespace varnok {
namespace {

// The scene engine as it is; a splash that only runs its 15-second timer; no sounds.
class SceneRunParts : public SaverParts {
 public:
  void RunSetupDialog(uintptr_t) override {}
  void LoadPreview() override {}
  void LoadSplash() override {}
  void InitSurfaces() override { varnok::InitSurfaces(); }
  void ShowSplash() override {}
  void MakeSplashTopMost() override {}
  void EnableSplashTimer() override { splash.SetEnabled(true); }
  void UnloadSplash() override {}
  void SetupSounds() override {}
  void UpdatePrimary() override { varnok::UpdatePrimary(); }
  void MakeSaverTopMost() override { varnok::MakeSaverTopMost(); }
  void PickAScene() override { varnok::PickAScene(); }
  void AdjustBackgroundVolume() override {}
  void PlayClink() override {}
  bool FramePass() override { return varnok::FramePass(); }
  void RestoreAll() override { varnok::RestoreAll(); }
  void DisableSceneTimer() override { varnok::DisableSceneTimer(); }
  void UnloadSaverWindow() override { varnok::UnloadSaverWindow(); }

  Timer splash{15000, [this] {
                 TheRun().IntroDone = true;
                 splash.SetEnabled(false);
               }};
};

class MainRun : public SceneTest {
 protected:
  MainRun() {
    fp.screen.width = 800;
    fp.screen.height = 600;
    fp.store.values = {{"Path", InstallFolder().string() + "/"},
                       {"Volume", "4000"},
                       {"SoundEnabled", "1"},
                       {"SoundEffects", "1"},
                       {"BackgroundNoise", "1"},
                       {"SceneMinutes", "1"},
                       {"FirstScene", "3"}};
  }
  int Run() {
    try {
      Main("/s", parts);
    } catch (const ProcessEnded& e) {
      return e.exitCode;
    }
    return -1;
  }
  // Closes the saver window at `atMs`, as the window system or a signal would.
  void CloseWindowAt(uint64_t atMs) {
    fp.pump.At(atMs, [] { frmScrnSavr().Unload(); });
  }
  SceneRunParts parts;
};

TEST_F(MainRun, TransitionIntroFirstSceneAnimationAndTheEndOnClose) {
  CloseWindowAt(90000);
  EXPECT_EQ(Run(), 0);
  const std::vector<uint64_t>& t = Form().window.presentTimes;
  // The transition picture at once, held through the 15-second intro (from 2 s on).
  ASSERT_GE(t.size(), 3u);
  EXPECT_EQ(t[0], 0u);
  // The first scene's transition at 17 s, its 32 strips from 19 s on.
  EXPECT_EQ(t[1], 17000u);
  EXPECT_EQ(t[2], 19000u);
  EXPECT_EQ(t[33], 19000u + 31 * 50);
  // Then the sprites move on every second pass, and the scene timer changes scenes a minute
  // after the first scene's transition picture.
  EXPECT_EQ(Prefs().CurrentScene, 4);
  const auto clunk = std::find_if(Doubles().sounds.begin(), Doubles().sounds.end(),
                                  [](const SoundCall& s) { return s.sound == "Clunk"; });
  ASSERT_NE(clunk, Doubles().sounds.end());
  EXPECT_GE(clunk->atMs, 77000u);
  EXPECT_LT(clunk->atMs, 77100u);
  // The run ended within a pass of the close.
  EXPECT_GE(Now(), 90000u);
  EXPECT_LE(Now(), 90000u + 2 * 75);
  EXPECT_EQ(Form().log.front(), "Load");
  EXPECT_EQ(Form().log.back(), "Unload");
  EXPECT_TRUE(fp.boxes.shown.empty());
}

TEST_F(MainRun, AFailedSpriteBlitGivesMainsReportWithItsRunLines) {
  fp.pump.At(30000, [] { ddraw::Diag().FailNext("Blt", kDdErrGeneric); });
  EXPECT_EQ(Run(), 1);
  ASSERT_EQ(fp.boxes.shown.size(), 1u);
  const std::string& text = fp.boxes.shown[0].text;
  EXPECT_TRUE(
      text.ends_with("Error Number: -2147467259\rAutomation error in Main sub\r"
                     "Last Proc Called: ShowMouse\rRef Number: 7"))
      << text;
  EXPECT_EQ(Form().log.back(), "Unload");
}

TEST_F(MainRun, ALostSurfaceInTheFrameLoopRestoresAndStartsAFreshSceneChange) {
  fp.pump.At(30000, [] {
    ddraw::Diag().FailNext("Blt", kDdErrSurfaceLost, 1, 0, Display().BackSurface->Id());
  });
  CloseWindowAt(45000);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(fp.boxes.shown.empty());
  EXPECT_EQ(Prefs().CurrentScene, 4) << "the frame loop went on with the next scene";
  // The restored screen was repainted: the new scene's backdrop is on it.
  EXPECT_EQ(Screen().pixel(400, 599), BackdropColour(4, 256, 383));
}

}  // namespace
}  // namespace varnok
