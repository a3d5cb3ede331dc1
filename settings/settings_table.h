// The one table of stored settings: one row per key with its first-run default, how it is read
// and the range it is held to. The first run, the reader and every writer go through it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/preferences.h"

namespace varnok {

// The stored Volume runs from silent to full; in memory the same setting is BackgroundVolume, in
// hundredths of a decibel, as the mixer takes it.
inline constexpr int32_t kVolumeMin = 0;
inline constexpr int32_t kVolumeMax = 4000;
inline constexpr int32_t kBackgroundVolumeMin = kVolumeMin - kVolumeMax;  // -4000
inline constexpr int32_t kBackgroundVolumeMax = 0;
// One press of keypad "+" or "-" during a run.
inline constexpr int32_t kVolumeKeyStep = 250;

constexpr int32_t BackgroundVolumeFromVolume(int32_t volume) {
  return volume - kVolumeMax;
}
constexpr int32_t VolumeFromBackgroundVolume(int32_t backgroundVolume) {
  return backgroundVolume + kVolumeMax;
}

enum class ReadAs {
  Text,    // kept as stored
  Int16,   // leading number, halves to even, held at the field's limits
  Int32,   // likewise
  Switch,  // 0 stays 0, any other number reads as 1
  Never,   // written by the first run, not read by this program
};

struct SettingRow {
  const char* name;
  const char* firstRunDefault;  // nullptr: the first run does not write it
  ReadAs readAs;
  int32_t min;  // after reading, held to min..max (Int16 and Int32 rows with min < max)
  int32_t max;
  int16_t SettingsRecord::*field16;
  int32_t SettingsRecord::*field32;
};

// In the order a first run writes them.
std::span<const SettingRow> SettingsTable();
// The row of `name`; every name the program stores has one.
const SettingRow& SettingRowOf(const std::string& name);

// The scene-minutes label text and the first-scene label text ("R" for a random first scene).
std::string SceneMinutesLabel(int32_t minutes);
std::string FirstSceneLabel(int32_t firstScene);

}  // namespace varnok
