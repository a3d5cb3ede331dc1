#include "settings/read_ini_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/preferences.h"
#include "common/run_state.h"
#include "platform/fresh_process.h"
#include "platform/store/ini_settings_store.h"
#include "platform/testing/fake_platform.h"
#include "settings/settings_table.h"

namespace varnok {
namespace {

namespace fs = std::filesystem;

class ReadIni : public ::testing::Test {
 protected:
  void SetUp() override { ResetToFreshProcess(); }
  void TearDown() override {
    SetFirstRunFolderForTest("");
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  // A first-run data folder, with or without the first scene's backdrop ("Varnok1.bmp" is looked
  // for; the file is spelt as installed).
  std::string DataFolder(bool withBackdrop) {
    dir_ = fs::temp_directory_path() / ("varnok-first-run-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    if (withBackdrop) std::ofstream(dir_ / "Varnok1.BMP") << "x";
    const std::string folder = dir_.string() + "/";
    SetFirstRunFolderForTest(folder);
    return folder;
  }
  fs::path dir_;
  // A store that has been through the first run, with its data folder present.
  void Initialised(std::map<std::string, std::string> overrides = {}) {
    fp.store.values = {{"Path", "/data/"},       {"Volume", "4000"},  {"Thunder", "1"},
                       {"BackgroundNoise", "1"}, {"IntroChord", "1"}, {"SoundEffects", "1"},
                       {"PWProtected", "0"},     {"Password", ""},    {"SoundEnabled", "1"},
                       {"SceneMinutes", "10"},   {"FirstScene", "0"}};
    for (auto& [k, v] : overrides) fp.store.values[k] = v;
  }
  FakePlatform fp;
};

TEST_F(ReadIni, FirstRunWritesTheElevenDefaultsInOrderAndReadsThemBack) {
  const std::string folder = DataFolder(true);
  ReadINIFile();

  const std::vector<std::string> expected = {"Path=" + folder,    "Volume=4000",  "Thunder=1",
                                             "BackgroundNoise=1", "IntroChord=1", "SoundEffects=1",
                                             "PWProtected=0",     "Password=",    "SoundEnabled=1",
                                             "SceneMinutes=10",   "FirstScene=0"};
  EXPECT_EQ(fp.store.writes, expected);
  EXPECT_EQ(fp.store.commits, 1) << "the defaults go into the store in one commit";
  const SettingsState& p = Prefs();
  EXPECT_EQ(p.InstallPath, folder);
  EXPECT_EQ(p.BackgroundVolume, 0);
  EXPECT_EQ(p.Settings.SceneMinutes, 10);
  EXPECT_EQ(p.Settings.FirstScene, 0);
  EXPECT_EQ(FirstSceneLabel(p.Settings.FirstScene), "R");
  EXPECT_EQ(p.CurrentScene, -1);
  EXPECT_EQ(p.Settings.PWProtected, 0);
  EXPECT_EQ(p.PasswordHash, 0);
  EXPECT_EQ(p.Settings.SoundEffects, 1);
  EXPECT_EQ(p.Settings.BackgroundNoise, 1);
  EXPECT_EQ(p.Settings.Thunder, 1);
  EXPECT_EQ(p.Settings.SoundEnabled, 1);
  EXPECT_EQ(p.Settings.Force800x600, 0);
  EXPECT_EQ(TheRun().LastProcCalled, "ReadINIFile");
}

// A backslash in the installed folder's name is part of the name on Linux.
TEST_F(ReadIni, FirstRunFindsTheBackdropInAFolderWhoseNameHoldsABackslash) {
  dir_ = fs::temp_directory_path() / ("varnok-first-run-" + std::to_string(::getpid()));
  const fs::path data = dir_ / "opt\\varnok" / "share";
  fs::create_directories(data);
  std::ofstream(data / "Varnok1.BMP") << "x";
  const std::string folder = data.string() + "/";
  SetFirstRunFolderForTest(folder);
  ReadINIFile();
  EXPECT_TRUE(fp.boxes.shown.empty());
  EXPECT_EQ(Prefs().InstallPath, folder);
  EXPECT_EQ(fp.store.values["Path"], folder);
}

// The real settings file, with the process dying at each of the store's writes in turn: the file
// holds either no Path (the next start runs the first run again) or all eleven values.
TEST_F(ReadIni, AFirstRunCutShortLeavesNoSettingsOrAllOfThem) {
  struct Crash {};
  class CrashingStore : public SettingsStore {
   public:
    explicit CrashingStore(int writesBeforeCrash) : left_(writesBeforeCrash) {}
    std::string GetSetting(const std::string& a, const std::string& s,
                           const std::string& k) override {
      return real_.GetSetting(a, s, k);
    }
    void SaveSetting(const std::string& a, const std::string& s, const std::string& k,
                     const std::string& v) override {
      Step();
      real_.SaveSetting(a, s, k, v);
    }
    void SaveSettings(const std::string& a, const std::string& s,
                      const std::vector<std::pair<std::string, std::string>>& v) override {
      Step();
      real_.SaveSettings(a, s, v);
    }

   private:
    void Step() {
      if (left_-- == 0) throw Crash{};
    }
    int left_;
    IniSettingsStore real_;
  };
  const std::string folder = DataFolder(true);
  const char* given = std::getenv("XDG_CONFIG_HOME");
  const std::string savedConfig = given ? given : "";
  for (int writes = 0; writes <= 11; ++writes) {
    SCOPED_TRACE(std::to_string(writes) + " writes before the crash");
    const fs::path config = dir_ / ("config" + std::to_string(writes));
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    CrashingStore store(writes);
    Sys().store = &store;
    ResetSettingsState();
    try {
      ReadINIFile();
    } catch (const Crash&) {
    }
    Sys().store = &fp.store;
    IniSettingsStore after;
    const auto get = [&](const char* key) { return after.GetSetting(kAppName, kSection, key); };
    if (get("Path").empty()) continue;  // nothing stored: the next start begins again
    EXPECT_EQ(get("Path"), folder);
    for (const char* key : {"Volume", "Thunder", "BackgroundNoise", "IntroChord", "SoundEffects",
                            "PWProtected", "SoundEnabled", "SceneMinutes", "FirstScene"}) {
      EXPECT_FALSE(get(key).empty()) << key << " missing beside Path";
    }
  }
  if (given) {
    setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
}

TEST_F(ReadIni, FirstRunWithoutTheBackdropShowsThePathMessageAndWritesNothing) {
  // A program copied away from its data: the folder beside it has no backdrop.
  DataFolder(false);
  EXPECT_THROW(ReadINIFile(), ProcessEnded);
  EXPECT_TRUE(fp.store.writes.empty());
  ASSERT_EQ(fp.boxes.shown.size(), 1u);
  EXPECT_EQ(fp.boxes.shown[0].title, "The Unofficial Varnok Screensaver");
  EXPECT_EQ(fp.boxes.shown[0].flags, 0x1010);
  EXPECT_EQ(fp.boxes.shown[0].text,
            "The registry entry pointing to the path for the Unofficial Varnok Screen Saver "
            "directory\rcannot be found or is corrupt. Please reinstall the screen saver.");
}

TEST_F(ReadIni, ClampsAndReadRules) {
  const struct {
    std::map<std::string, std::string> stored;
    int32_t volume, minutes, first, current;
  } cases[] = {
      {{{"Volume", "5000"}}, 0, 10, 0, -1},
      {{{"Volume", "-20"}}, -4000, 10, 0, -1},
      {{{"Volume", "2500"}}, -1500, 10, 0, -1},
      {{{"Volume", "2500.5"}}, -1500, 10, 0, -1},  // halves to even
      {{{"Volume", "abc"}}, -4000, 10, 0, -1},
      {{{"Volume", "99999999999999"}}, 0, 10, 0, -1},  // too large for 32 bits: held at the limit
      {{{"SceneMinutes", "75"}}, 0, 60, 0, -1},
      {{{"SceneMinutes", "-3"}}, 0, 0, 0, -1},
      {{{"FirstScene", "9"}}, 0, 10, 5, 4},
      {{{"FirstScene", "1"}}, 0, 10, 1, 0},
      {{{"FirstScene", " 3xyz"}}, 0, 10, 3, 2},
  };
  for (const auto& c : cases) {
    ResetSettingsState();
    Initialised(c.stored);
    ReadINIFile();
    EXPECT_EQ(Prefs().BackgroundVolume, c.volume) << c.stored.begin()->second;
    EXPECT_EQ(Prefs().Settings.SceneMinutes, c.minutes) << c.stored.begin()->second;
    EXPECT_EQ(Prefs().Settings.FirstScene, c.first) << c.stored.begin()->second;
    EXPECT_EQ(Prefs().CurrentScene, c.current) << c.stored.begin()->second;
  }
  EXPECT_TRUE(fp.store.writes.empty()) << "reading an initialised store writes nothing";
}

TEST_F(ReadIni, PasswordAndProtection) {
  Initialised({{"Password", "-12345"}, {"PWProtected", "2"}});
  ReadINIFile();
  EXPECT_EQ(Prefs().PasswordHash, -12345);
  EXPECT_EQ(Prefs().SavedPasswordHash, -12345);
  EXPECT_EQ(Prefs().Settings.PWProtected, 2) << "2 counts as protected";
  ResetSettingsState();
  Initialised({{"PWProtected", "70000"}, {"Password", "3000000000"}});
  ReadINIFile();
  EXPECT_EQ(Prefs().Settings.PWProtected, 32767);
  EXPECT_EQ(Prefs().PasswordHash, 2147483647);
}

TEST_F(ReadIni, SwitchesReadAsZeroOrOne) {
  const struct {
    const char* stored;
    int16_t read;
  } cases[] = {{"0", 0},   {"1", 1},   {"2", 1},   {"-1", 1},  {"", 0},
               {"yes", 0}, {"0.4", 0}, {"0.5", 0}, {"1.5", 1}, {"100000", 1}};
  for (const auto& c : cases) {
    ResetSettingsState();
    Initialised({{"SoundEnabled", c.stored}, {"Force800x600", c.stored}});
    ReadINIFile();
    EXPECT_EQ(Prefs().Settings.SoundEnabled, c.read) << c.stored;
    EXPECT_EQ(Prefs().Settings.Force800x600, c.read) << c.stored;
  }
}

TEST_F(ReadIni, AStoreHoldingOnlyPathStartsQuiet) {
  fp.store.values = {{"Path", "/data/"}};
  ReadINIFile();
  EXPECT_EQ(Prefs().Settings.SoundEnabled, 0);
  EXPECT_EQ(Prefs().BackgroundVolume, -4000);
  EXPECT_EQ(Prefs().Settings.SceneMinutes, 0);
  EXPECT_EQ(Prefs().CurrentScene, -1);
  EXPECT_TRUE(fp.store.writes.empty());
}

TEST_F(ReadIni, Writers) {
  Initialised({{"Password", "4225"}});
  ReadINIFile();
  Prefs().BackgroundVolume = -500;
  SaveVolume();
  SavePasswordHash(4225);  // unchanged: no write
  SavePasswordHash(12937);
  SavePasswordHash(0);
  SaveSoundDisabled();
  EXPECT_EQ(fp.store.writes, (std::vector<std::string>{"Volume=3500", "Password=12937",
                                                       "Password=0", "SoundEnabled=0"}));
  EXPECT_EQ(Prefs().SavedPasswordHash, 0);
  fp.store.writes.clear();
  const int commits = fp.store.commits;
  SaveDialogSettings(Prefs().Settings.PWProtected);
  EXPECT_EQ(fp.store.commits, commits + 1) << "the dialog's values go in one commit";
  EXPECT_EQ(fp.store.writes,
            (std::vector<std::string>{"BackgroundNoise=1", "Thunder=1", "SoundEffects=1",
                                      "Volume=3500", "Force800x600=0", "SoundEnabled=0",
                                      "SceneMinutes=10", "FirstScene=0"}));
}

}  // namespace
}  // namespace varnok
