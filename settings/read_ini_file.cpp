/*
 * Loads the stored settings into Prefs() by walking SettingsTable(), and writes them back from
 * Prefs() through the same rows. When no Path is stored, a first run checks the data folder and
 * commits the defaults before the table is read. ReadINIFile sets SavedPasswordHash and
 * BackgroundVolume, and the writers rely on both, so it has to run before any Save call.
 */
#include "settings/read_ini_file.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "common/build_config.h"
#include "common/helpers.h"
#include "common/preferences.h"
#include "common/run_state.h"
#include "platform/errors.h"
#include "platform/files/install_files.h"
#include "platform/numeric.h"
#include "platform/services.h"
#include "platform/system_calls.h"
#include "settings/settings_table.h"

namespace varnok {

namespace {

std::string Get(const std::string& key) {
  return Sys().store->GetSetting(kAppName, kSection, key);
}

template <typename T>
T ReadFitted(const std::string& key) {
  // Example: "2.5x" reads 2.5, rounds to 2 and fits. For int16_t, "70000" is held at 32767.
  const double v = RoundHalfEven(LeadingNumber(Get(key)));
  // The limits of int16_t and int32_t are exact in a double, so the clamp bounds carry no
  // rounding.
  constexpr double lo = std::numeric_limits<T>::min();
  constexpr double hi = std::numeric_limits<T>::max();
  return static_cast<T>(std::clamp(v, lo, hi));
}

void ShowProbeFailure(const VbError& e) {
  ShowMouse();
  std::string text;
  // A missing file gets the reinstall message. Any other error gets the module message with its
  // number.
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
  // The process ends here, so a failed probe never reaches the commit in FirstRun.
  EndProcess(1);
}

int32_t Ranged(const SettingRow& row, int32_t v) {
  // A range is used only when min < max. PWProtected and Password (0, 0) keep any value.
  // SceneMinutes 90 becomes 60.
  return row.min < row.max ? std::clamp(v, row.min, row.max) : v;
}

void ReadRow(const SettingRow& row, SettingsRecord& s) {
  switch (row.readAs) {
    case ReadAs::Int16:
      s.*row.field16 = static_cast<int16_t>(Ranged(row, ReadInt16(row.name)));
      break;
    case ReadAs::Int32:
      s.*row.field32 = Ranged(row, ReadInt32(row.name));
      break;
    case ReadAs::Switch:
      // Switch rows ignore the table range. Any nonzero number reads as 1.
      s.*row.field16 = ReadSwitch(row.name);
      break;
    case ReadAs::Text:
    // Path is taken in ReadINIFile, and IntroChord is never read.
    case ReadAs::Never:
      break;
  }
}

// The stored text of a setting, from the record (Volume from BackgroundVolume, which the run
// changes).
std::string StoredText(const SettingRow& row) {
  const SettingsState& p = Prefs();
  // Volume's text comes from BackgroundVolume, the value the run changes, not from the record.
  if (row.field32 == &SettingsRecord::Volume)
    return std::to_string(VolumeFromBackgroundVolume(p.BackgroundVolume));
  // Rows with neither field pointer fall through to the Path text.
  if (row.field16) return std::to_string(p.Settings.*row.field16);
  if (row.field32) return std::to_string(p.Settings.*row.field32);
  return p.Settings.Path;
}

void SaveRow(const char* name) {
  SaveSetting(name, StoredText(SettingRowOf(name)));
}

void FirstRun() {
  SettingsState& p = Prefs();
  p.InstallPath = FirstRunFolder();
  try {
    // The first scene's backdrop is probed before anything is written.
    ResolveInstallFile(p.InstallPath + "Varnok1.bmp");
  } catch (const VbError& e) {
    ShowProbeFailure(e);
  }
  // One commit: a run killed part-way leaves either no Path (the next run starts over) or all
  // eleven values, never a Path with missing values that would read as 0.
  std::vector<std::pair<std::string, std::string>> defaults;
  for (const SettingRow& row : SettingsTable()) {
    // Every row except Force800x600 has a default, which makes eleven. Path's "" is replaced by
    // the folder.
    if (!row.firstRunDefault) continue;
    defaults.emplace_back(row.name,
                          row.readAs == ReadAs::Text ? p.InstallPath : row.firstRunDefault);
  }
  Sys().store->SaveSettings(kAppName, kSection, defaults);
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
  // An empty override means the installed data folder.
  if (!FirstRunFolderOverride().empty()) return FirstRunFolderOverride();
  return FirstRunDataFolder(kWindowsDefaultPath);
}

int16_t ReadInt16(const std::string& key) {
  return ReadFitted<int16_t>(key);
}
int32_t ReadInt32(const std::string& key) {
  return ReadFitted<int32_t>(key);
}
int16_t ReadSwitch(const std::string& key) {
  // For example, -3 reads as 1.
  return ReadInt16(key) != 0 ? 1 : 0;
}

void ReadINIFile() {
  TheRun().LastProcCalled = "ReadINIFile";
  SettingsState& p = Prefs();
  SettingsRecord& s = p.Settings;
  p.InstallPath = Get("Path");
  // An empty Path means nothing was stored yet, so the first run supplies one.
  if (p.InstallPath.empty()) FirstRun();
  // Text rows are skipped by ReadRow, so Path is copied here.
  s.Path = p.InstallPath;
  for (const SettingRow& row : SettingsTable()) ReadRow(row, s);
  // Both hashes start equal, so SavePasswordHash writes only after the hash changes.
  p.PasswordHash = p.SavedPasswordHash = s.Password;
  p.BackgroundVolume = BackgroundVolumeFromVolume(s.Volume);
  // FirstScene 0 gives -1, which picks a random scene. FirstScene 3 gives 2, and the next pick
  // shows 3.
  p.CurrentScene = static_cast<int16_t>(s.FirstScene - 1);
}

void SaveSetting(const std::string& key, const std::string& value) {
  Sys().store->SaveSetting(kAppName, kSection, key, value);
}

void SaveVolume() {
  Prefs().Settings.Volume = VolumeFromBackgroundVolume(Prefs().BackgroundVolume);
  SaveRow("Volume");
}

void SaveSoundDisabled() {
  Prefs().Settings.SoundEnabled = 0;
  SaveRow("SoundEnabled");
}

void SavePasswordHash(int32_t hash) {
  SettingsState& p = Prefs();
  p.PasswordHash = hash;
  // An unchanged hash updates only the run-time value and writes nothing.
  if (hash != p.SavedPasswordHash) {
    p.SavedPasswordHash = hash;
    p.Settings.Password = hash;
    SaveRow("Password");
  }
}

void SaveDialogSettings(int16_t pwProtected) {
  SettingsState& p = Prefs();
  // One commit: a failed write or a kill leaves the store exactly as it was, never some of the
  // dialog's values (protection switched off, the rest old).
  std::vector<std::pair<std::string, std::string>> values;
  // PWProtected joins the commit only when it changes.
  if (pwProtected != p.Settings.PWProtected) {
    values.emplace_back("PWProtected", std::to_string(pwProtected));
  }
  for (const char* name : {"BackgroundNoise", "Thunder", "SoundEffects", "Volume", "Force800x600",
                           "SoundEnabled", "SceneMinutes", "FirstScene"}) {
    values.emplace_back(name, StoredText(SettingRowOf(name)));
  }
  Sys().store->SaveSettings(kAppName, kSection, values);
  // If SaveSettings raises, this line is not reached and the run-time value stays as it was.
  p.Settings.PWProtected = pwProtected;
}

}  // namespace varnok
