// The persisted preferences: one field per stored value, and the run-time copies made from them.
// How each value is stored, read and written is in settings/settings_table.h.
#pragma once

#include <cstdint>
#include <string>

namespace varnok {

inline constexpr const char* kAppName = "Unofficial Varnok Screen Saver";
inline constexpr const char* kSection = "Preferences";

struct SettingsRecord {
  std::string Path;
  int16_t PWProtected = 0;
  int32_t Password = 0;
  int32_t Volume = 0;
  int16_t SoundEffects = 0;
  int16_t BackgroundNoise = 0;
  int16_t Thunder = 0;
  int16_t Force800x600 = 0;
  int16_t SoundEnabled = 0;
  int32_t SceneMinutes = 0;  // 0..60
  int32_t FirstScene = 0;    // 0..5, 0 = random
};

struct SettingsState {
  SettingsRecord Settings;
  std::string InstallPath;   // from Path; ends with a separator
  int32_t PasswordHash = 0;  // 0 = no password
  int32_t SavedPasswordHash = 0;
  int32_t BackgroundVolume = 0;  // hundredths of a decibel, kBackgroundVolumeMin..Max
  int16_t CurrentScene = 0;      // FirstScene - 1 before the first scene
};

SettingsState& Prefs();
void ResetSettingsState();

}  // namespace varnok
