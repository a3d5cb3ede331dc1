/*
 * Drives Main through every start-up mode with RecordingParts standing in for the saver's drawing
 * and sound steps, all on a FakePlatform whose message pump keeps virtual time. Each step is
 * logged with the StartupRef it saw and the virtual time it ran at, so tests can check order,
 * reference numbers and waits in one pass. Errors are injected per step through the failures map.
 * RunSaver turns the ProcessEnded exception into an exit code and returns -1 when Main comes back
 * without ending the process.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "common/error_reports.h"
#include "common/preferences.h"
#include "common/run_state.h"
#include "platform/errors.h"
#include "platform/fresh_process.h"
#include "platform/store/ini_settings_store.h"
#include "platform/system_calls.h"
#include "platform/testing/fake_platform.h"
#include "platform/timer.h"
#include "settings/read_ini_file.h"
#include "startup/main_dispatch.h"

namespace varnok {
namespace {

// Records each step with the start-up reference and virtual time it ran at.
class RecordingParts : public SaverParts {
 public:
  explicit RecordingParts(FakePlatform& fp) : fp_(fp) {
    // The handler is bound here but does nothing until EnableSplashTimer switches the timer on;
    // 15000 ms of virtual time later Tick sets IntroDone.
    splashTimer.SetHandler([this] { Tick(); });
  }

  void RunSetupDialog(uintptr_t ownerWindow) override {
    // An owner of 0 logs the bare name; any other owner is appended, so "/c:1234" logs
    // "RunSetupDialog owned by 1234".
    Log("RunSetupDialog" + (ownerWindow ? " owned by " + std::to_string(ownerWindow) : ""));
  }
  void LoadPreview() override {
    Log("LoadPreview");
    // Preview completion arrives 200 ms of virtual time later, which is why the preview test
    // expects exactly 200 ms elapsed.
    fp_.pump.After(200, [] { TheRun().PreviewDone = true; });
  }
  void LoadSplash() override { Log("LoadSplash"); }
  void InitSurfaces() override { Log("InitSurfaces"); }
  void ShowSplash() override { Log("ShowSplash"); }
  void MakeSplashTopMost() override { Log("MakeSplashTopMost"); }
  void EnableSplashTimer() override {
    Log("EnableSplashTimer");
    splashTimer.SetEnabled(true);
  }
  void UnloadSplash() override { Log("UnloadSplash"); }
  void SetupSounds() override { Log("SetupSounds"); }
  void UpdatePrimary() override { Log("UpdatePrimary"); }
  void MakeSaverTopMost() override { Log("MakeSaverTopMost"); }
  void PickAScene() override { Log("PickAScene"); }
  void AdjustBackgroundVolume() override { Log("AdjustBackgroundVolume"); }
  void PlayClink() override { Log("PlayClink"); }
  bool FramePass() override {
    // Set before Log, so every FramePass entry, and the UnloadSaverWindow after it, records
    // reference 7.
    TheRun().StartupRef = 7;
    Log("FramePass");
    // Pre-increment: with passLimit 3 the calls return true, true, false, giving three passes; a
    // pass whose Log throws never reaches this line and is not counted.
    return ++passes < passLimit;
  }
  void RestoreAll() override { Log("RestoreAll"); }
  void DisableSceneTimer() override { Log("DisableSceneTimer"); }
  void UnloadSaverWindow() override { Log("UnloadSaverWindow"); }

  // Makes the named step throw these errors, one per call, before it runs normally.
  std::map<std::string, std::vector<int32_t>> failures;
  // steps, refs and times grow together in Log, so one index describes one step in all three.
  std::vector<std::string> steps;
  std::vector<int32_t> refs;
  std::vector<uint64_t> times;
  // Tests that run the saver more than once reset this so each run gets passLimit passes again.
  int passes = 0;
  int passLimit = 3;
  Timer splashTimer{15000};

 private:
  void Tick() {
    // One-shot: the timer disables itself after its first tick.
    TheRun().IntroDone = true;
    splashTimer.SetEnabled(false);
  }
  // The step is recorded before any injected error is raised, so a failing step still shows up in
  // steps; errors are consumed front first, so {a, b} fails twice and then lets the step run
  // normally.
  void Log(const std::string& step) {
    steps.push_back(step);
    refs.push_back(TheRun().StartupRef);
    times.push_back(fp_.pump.Elapsed());
    auto it = failures.find(step);
    if (it != failures.end() && !it->second.empty()) {
      const int32_t n = it->second.front();
      it->second.erase(it->second.begin());
      RaiseError(n);
    }
  }
  FakePlatform& fp_;
};

class SaverStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetToFreshProcess();
    // Baseline settings for every test; individual tests add or override keys such as Force800x600
    // or Password.
    fp.store.values = {{"Path", "/data/"},     {"Volume", "3000"},  {"SoundEnabled", "1"},
                       {"SceneMinutes", "10"}, {"FirstScene", "2"}, {"BackgroundNoise", "1"}};
  }
  // Modes that end the process surface here as ProcessEnded; setup, preview, no switch and an open
  // settings dialog return instead and give -1.
  int RunSaver(const std::string& line = "/s") {
    try {
      Main(line, parts);
    } catch (const ProcessEnded& e) {
      return e.exitCode;
    }
    return -1;  // returned without ending the process
  }
  FakePlatform fp;
  // Declared after fp because it keeps a reference to fp, and members are constructed in
  // declaration order.
  RecordingParts parts{fp};
};

TEST_F(SaverStartup, StepsRunInOrderWithTheirReferenceNumbers) {
  EXPECT_EQ(RunSaver(), 0);
  const std::vector<std::string> expected = {
      "LoadSplash",        "InitSurfaces", "ShowSplash",    "UpdatePrimary", "MakeSplashTopMost",
      "EnableSplashTimer", "SetupSounds",  "UpdatePrimary", "UnloadSplash",  "MakeSaverTopMost",
      "PickAScene",        "FramePass",    "FramePass",     "FramePass",     "UnloadSaverWindow"};
  EXPECT_EQ(parts.steps, expected);
  // Index by index: LoadSplash 3, display set-up 4, SetupSounds 5, the second UpdatePrimary
  // through PickAScene 6, then 7 once FramePass has set it.
  const std::vector<int32_t> refs = {3, 4, 4, 4, 4, 4, 5, 6, 6, 6, 6, 7, 7, 7, 7};
  EXPECT_EQ(parts.refs, refs);
  // The intro wait lasts exactly the splash timer's 15 s of virtual time.
  EXPECT_EQ(parts.times[6], 0u);
  EXPECT_EQ(parts.times[7], 15000u);
  EXPECT_EQ(fp.random.seeds, 1);
  EXPECT_EQ(CursorCount(), -1) << "the cursor is hidden for the run";
  EXPECT_TRUE(TheRun().KeepOnTop);
  EXPECT_FALSE(TheRun().ConfigMode);
  EXPECT_TRUE(TheRun().IgnoreFirstMouse);
  EXPECT_EQ(TheRun().FrameDelay, 50);
  EXPECT_EQ(Prefs().BackgroundVolume, -1000);
  EXPECT_TRUE(fp.protection.calls.empty()) << "no password: no protection";
}

TEST_F(SaverStartup, DrawingAreaAndForcedFrame) {
  // Columns: screen size, the Force800x600 setting, then the expected drawing size and offset.
  // Forced screens centre a 640x480 area, e.g. 1024x768 gives ((1024-640)/2, (768-480)/2) = (192,
  // 144), and 641x481 gives (0, 0) because the halved 1 rounds down.
  const struct {
    int w, h;
    const char* force;
    int16_t sw, sh, ox, oy;
  } cases[] = {
      {1024, 768, "1", 640, 480, 192, 144},
      {800, 600, "1", 640, 480, 80, 60},
      {640, 480, "1", 640, 480, 0, 0},
      {1024, 768, "0", 1024, 768, 0, 0},
      {1920, 1080, "1", 640, 480, 640, 300},
      {641, 481, "1", 640, 480, 0, 0},
      {3840, 2160, "0", 3840, 2160, 0, 0},
      // Exactly 640 wide is never forced; 641 is (a tall screen tells the two apart).
      {640, 1024, "1", 640, 1024, 0, 0},
      {641, 1024, "1", 640, 480, 0, 272},
  };
  for (const auto& c : cases) {
    // Each case starts from a clean run state, and passes is reset so the frame loop ends again
    // after three passes.
    ResetRunState();
    fp.screen.width = c.w;
    fp.screen.height = c.h;
    fp.store.values["Force800x600"] = c.force;
    parts.passes = 0;
    RunSaver();
    EXPECT_EQ(TheRun().ScreenWidth, c.sw) << c.w << "x" << c.h;
    EXPECT_EQ(TheRun().ScreenHeight, c.sh) << c.w << "x" << c.h;
    EXPECT_EQ(TheRun().OffsetX, c.ox) << c.w << "x" << c.h;
    EXPECT_EQ(TheRun().OffsetY, c.oy) << c.w << "x" << c.h;
  }
}

TEST_F(SaverStartup, OpenSettingsDialogStopsARunAtOnce) {
  // With a window of this caption present, the run stops before any step, leaves StartupRef at 2
  // and writes nothing to the store.
  fp.windows.captions.insert("Ostrel Unofficial Varnok II Screen Saver");
  EXPECT_EQ(RunSaver(), -1);
  EXPECT_TRUE(parts.steps.empty());
  EXPECT_EQ(TheRun().StartupRef, 2);
  EXPECT_TRUE(fp.store.writes.empty());
}

TEST_F(SaverStartup, NoSwitchShowsTheCursorAndEnds) {
  // The count starts at -1, so the expected 0 shows that the no-switch path shows the cursor once.
  ShowCursor(false);
  EXPECT_EQ(RunSaver("hello"), -1);
  EXPECT_EQ(CursorCount(), 0);
  EXPECT_TRUE(parts.steps.empty());
}

TEST_F(SaverStartup, SetupAndPreviewModes) {
  // "/c:1234" gives the dialog an owner, bare "/c" gives none, sets ConfigMode and reference 1,
  // and "/p 4242" records 4242 as the preview parent.
  EXPECT_EQ(RunSaver("/c:1234"), -1);
  EXPECT_EQ(parts.steps, std::vector<std::string>{"RunSetupDialog owned by 1234"});
  parts.steps.clear();
  EXPECT_EQ(RunSaver("/c"), -1);
  EXPECT_EQ(parts.steps, std::vector<std::string>{"RunSetupDialog"});
  EXPECT_EQ(TheRun().StartupRef, 1);
  EXPECT_TRUE(TheRun().ConfigMode);
  parts.steps.clear();
  EXPECT_EQ(RunSaver("/p 4242"), -1);
  EXPECT_EQ(parts.steps, std::vector<std::string>{"LoadPreview"});
  EXPECT_EQ(TheRun().PreviewParent, 4242);
  EXPECT_EQ(fp.pump.Elapsed(), 200u);
}

// "/c" on a first run whose settings cannot be written (here the configuration folder is a
// file): the general report, as a saver run gives it, and the end of the process; no dialog.
TEST_F(SaverStartup, SettingsModeReportsAStoreThatCannotBeWritten) {
  // mkdtemp rewrites the trailing XXXXXX of this writable buffer in place.
  char pattern[] = "/tmp/varnok-startup.XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string tmp = pattern;
  const std::string data = tmp + "/data/";
  std::filesystem::create_directories(data);
  std::ofstream(data + "Varnok1.bmp") << "x";
  std::ofstream(tmp + "/config") << "not a folder";
  // Copied into an optional string before setenv runs, because setenv may invalidate the pointer
  // getenv returned.
  const char* before = std::getenv("XDG_CONFIG_HOME");
  const std::optional<std::string> saved =
      before ? std::optional<std::string>(before) : std::nullopt;
  setenv("XDG_CONFIG_HOME", (tmp + "/config").c_str(), 1);
  SetFirstRunFolderForTest(data);
  // The real INI store replaces the fake for this one run; it and the environment are restored
  // before the first ASSERT, so an early return cannot leave them changed.
  IniSettingsStore store;
  Sys().store = &store;
  ShowCursor(false);
  EXPECT_EQ(RunSaver("/c"), 1);
  Sys().store = &fp.store;
  SetFirstRunFolderForTest("");
  if (saved) {
    setenv("XDG_CONFIG_HOME", saved->c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
  std::filesystem::remove_all(tmp);
  EXPECT_TRUE(parts.steps.empty()) << "the dialog is not shown";
  ASSERT_EQ(fp.boxes.shown.size(), 1u);
  EXPECT_EQ(fp.boxes.shown[0].text,
            GeneralReport(75, "Path/File access error", " in Main sub", true, "ShowMouse", 1));
  EXPECT_EQ(fp.boxes.shown[0].title, "The Unofficial Varnok Screensaver");
  EXPECT_GE(CursorCount(), 0);
}

TEST_F(SaverStartup, BusySurfaceIsRetriedEvery50msWithoutABox) {
  // Two still-drawing errors: three picks in all, with a DisableSceneTimer before each retry.
  parts.failures["PickAScene"] = {kDdErrWasStillDrawing, kDdErrWasStillDrawing};
  RunSaver();
  int picks = 0, disables = 0;
  std::vector<uint64_t> pickTimes;
  for (size_t i = 0; i < parts.steps.size(); ++i) {
    if (parts.steps[i] == "PickAScene") {
      ++picks;
      pickTimes.push_back(parts.times[i]);
    }
    // The bool comparison adds 1 for each match.
    disables += parts.steps[i] == "DisableSceneTimer";
  }
  EXPECT_EQ(picks, 3);
  EXPECT_EQ(disables, 2);
  EXPECT_EQ(pickTimes[1] - pickTimes[0], 50u);
  EXPECT_EQ(pickTimes[2] - pickTimes[1], 50u);
  EXPECT_TRUE(fp.boxes.shown.empty());
}

TEST_F(SaverStartup, OtherErrorInTheFrameLoopGivesTheMainReport) {
  // With protection on, the error path must release it: the calls are on, then off.
  fp.store.values["Password"] = "4225";
  fp.store.values["PWProtected"] = "1";
  parts.failures["FramePass"] = {kDdErrGeneric};
  EXPECT_EQ(RunSaver(), 1);
  ASSERT_EQ(fp.boxes.shown.size(), 1u);
  const std::string& t = fp.boxes.shown[0].text;
  // Searched for rather than compared, since the report holds more text; lines are separated by
  // \r.
  EXPECT_NE(t.find("Error Number: -2147467259\rAutomation error in Main sub\r"
                   "Last Proc Called: ShowMouse\rRef Number: 7"),
            std::string::npos)
      << t;
  EXPECT_EQ(fp.boxes.shown[0].title, "The Unofficial Varnok Screensaver");
  EXPECT_EQ(fp.protection.calls, (std::vector<bool>{true, false}));
  // The saver window is unloaded on the error path too.
  EXPECT_EQ(parts.steps.back(), "UnloadSaverWindow");
  EXPECT_GE(CursorCount(), 0);
}

TEST_F(SaverStartup, ErrorFiveDuringDisplaySetUpGivesTheDisplayMessage) {
  parts.failures["ShowSplash"] = {kErrInvalidCall};
  EXPECT_EQ(RunSaver(), 1);
  ASSERT_EQ(fp.boxes.shown.size(), 1u);
  // Only the first 39 characters are compared.
  EXPECT_EQ(fp.boxes.shown[0].text.substr(0, 39), "The screen saver cannot detect a Direct");
  EXPECT_TRUE(fp.protection.calls.empty()) << "no password: nothing to release";
}

TEST_F(SaverStartup, ErrorFiveAfterTheIntroTimerGivesTheGeneralReport) {
  // The same error as in the display test, raised at reference 5 instead of 4, gives the general
  // report.
  parts.failures["SetupSounds"] = {kErrInvalidCall};
  EXPECT_EQ(RunSaver(), 1);
  ASSERT_EQ(fp.boxes.shown.size(), 1u);
  EXPECT_NE(fp.boxes.shown[0].text.find("Ref Number: 5"), std::string::npos);
}

TEST_F(SaverStartup, LostSurfaceInTheFrameLoopRestoresAndChangesScene) {
  parts.failures["FramePass"] = {kDdErrSurfaceLost};
  // The failed pass does not count, so a limit of 4 leaves four passes after the restore.
  parts.passLimit = 4;
  EXPECT_EQ(RunSaver(), 0);
  // The first ten steps run from LoadSplash through MakeSaverTopMost, so the tail starts at
  // PickAScene.
  std::vector<std::string> tail(parts.steps.begin() + 10, parts.steps.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"PickAScene", "FramePass", "RestoreAll", "PickAScene",
                                            "FramePass", "FramePass", "FramePass", "FramePass",
                                            "UnloadSaverWindow"}));
  EXPECT_TRUE(fp.boxes.shown.empty());
}

}  // namespace
}  // namespace varnok
