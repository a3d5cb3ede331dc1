#include "settings/read_ini_file.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/errors.h"
#include "platform/install_files.h"
#include "platform/numeric.h"
#include "platform/services.h"
#include "platform/system_calls.h"
#include "settings/settings.h"
#include "startup/build_config.h"
#include "startup/helpers.h"
#include "startup/run_state.h"

namespace varnok {

namespace {

std::string Get(const std::string& key) {
  return Sys().store->GetSetting(kAppName, kSection, key);
}

template <typename T>
T ReadFitted(const std::string& key) {
  const double v = RoundHalfEven(LeadingNumber(Get(key)));
  constexpr double lo = std::numeric_limits<T>::min();
  constexpr double hi = std::numeric_limits<T>::max();
  return static_cast<T>(std::clamp(v, lo, hi));
}

void ShowProbeFailure(const VbError& e) {
  ShowMouse();
  std::string text;
  if (e.number() == kErrFileNotFound) {
    text =
        "The registry entry pointing to the path for the Unofficial Varnok Screen Saver directory\r"
        "cannot be found or is corrupt. Please reinstall the screen saver.";
  } else {
    text =
        "An error has occurred in Module ReadINIFile.\r"
        "If the problem persists, please contact the author at: " +
        std::string(kSupportContact) + "\r\rError " + std::to_string(e.number()) +
        " in ReadINIFile";
  }
  MsgBox(text, kMbOk | kMbIconError | kMbSystemModal, kErrorBoxTitle);
  EndProcess(1);
}

void FirstRun() {
  SettingsState& p = Prefs();
  p.InstallPath = FirstRunFolder();
  try {
    ResolveInstallFile(p.InstallPath + "Varnok1.bmp");
  } catch (const VbError& e) {
    ShowProbeFailure(e);
  }
  const std::pair<const char*, std::string> defaults[] = {
      {"Path", p.InstallPath},  {"Volume", "4000"},  {"Thunder", "1"},
      {"BackgroundNoise", "1"}, {"IntroChord", "1"}, {"SoundEffects", "1"},
      {"PWProtected", "0"},     {"Password", ""},    {"SoundEnabled", "1"},
      {"SceneMinutes", "10"},   {"FirstScene", "0"},
  };
  for (const auto& [key, value] : defaults) SaveSetting(key, value);
}

}  // namespace

namespace {
std::string& FirstRunFolderOverride() {
  static std::string folder;
  return folder;
}
}  // namespace

void SetFirstRunFolderForTest(const std::string& folder) {
  FirstRunFolderOverride() = folder;
}

std::string FirstRunFolder() {
  if (!FirstRunFolderOverride().empty()) return FirstRunFolderOverride();
#ifdef _WIN32
  return kWindowsDefaultPath;
#else
  return DefaultDataFolder();
#endif
}

int16_t ReadInt16(const std::string& key) {
  return ReadFitted<int16_t>(key);
}
int32_t ReadInt32(const std::string& key) {
  return ReadFitted<int32_t>(key);
}
int16_t ReadSwitch(const std::string& key) {
  return ReadInt16(key) != 0 ? 1 : 0;
}

void ReadINIFile() {
  TheRun().LastProcCalled = "ReadINIFile";
  SettingsState& p = Prefs();
  SettingsRecord& s = p.Settings;
  p.InstallPath = Get("Path");
  if (p.InstallPath.empty()) FirstRun();
  s.Path = p.InstallPath;
  s.PWProtected = ReadInt16("PWProtected");
  s.Password = ReadInt32("Password");
  p.PasswordHash = p.SavedPasswordHash = s.Password;
  s.Volume = std::clamp(ReadInt32("Volume"), 0, 4000);
  p.BackgroundVolume = s.Volume - 4000;
  s.SoundEffects = ReadSwitch("SoundEffects");
  s.BackgroundNoise = ReadSwitch("BackgroundNoise");
  s.Thunder = ReadSwitch("Thunder");
  s.Force800x600 = ReadSwitch("Force800x600");
  s.SoundEnabled = ReadSwitch("SoundEnabled");
  s.SceneMinutes = std::clamp(ReadInt32("SceneMinutes"), 0, 60);
  s.FirstScene = std::clamp(ReadInt32("FirstScene"), 0, 5);
  p.CurrentScene = static_cast<int16_t>(s.FirstScene - 1);
}

void SaveSetting(const std::string& key, const std::string& value) {
  Sys().store->SaveSetting(kAppName, kSection, key, value);
}

void SaveVolume() {
  Prefs().Settings.Volume = Prefs().BackgroundVolume + 4000;
  SaveSetting("Volume", std::to_string(Prefs().BackgroundVolume + 4000));
}

void SaveSoundDisabled() {
  Prefs().Settings.SoundEnabled = 0;
  SaveSetting("SoundEnabled", "0");
}

void SavePasswordHash(int32_t hash) {
  SettingsState& p = Prefs();
  p.PasswordHash = hash;
  if (hash != p.SavedPasswordHash) {
    SaveSetting("Password", std::to_string(hash));
    p.SavedPasswordHash = hash;
    p.Settings.Password = hash;
  }
}

void SaveProtection(int16_t pwProtected) {
  Prefs().Settings.PWProtected = pwProtected;
  SaveSetting("PWProtected", std::to_string(pwProtected));
}

void SaveDialogSettings() {
  const SettingsRecord& s = Prefs().Settings;
  SaveSetting("BackgroundNoise", std::to_string(s.BackgroundNoise));
  SaveSetting("Thunder", std::to_string(s.Thunder));
  SaveSetting("SoundEffects", std::to_string(s.SoundEffects));
  SaveSetting("Volume", std::to_string(Prefs().BackgroundVolume + 4000));
  SaveSetting("Force800x600", std::to_string(s.Force800x600));
  SaveSetting("SoundEnabled", std::to_string(s.SoundEnabled));
  SaveSetting("SceneMinutes", std::to_string(s.SceneMinutes));
  SaveSetting("FirstScene", std::to_string(s.FirstScene));
}

}  // namespace varnok
