#include "settings/settings_table.h"

#include <cstdio>
#include <cstdlib>

namespace varnok {

namespace {

using R = SettingsRecord;

// Path's default is the data folder, known only when the first run happens.
constexpr SettingRow kRows[] = {
    {"Path", "", ReadAs::Text, 0, 0, nullptr, nullptr},
    {"Volume", "4000", ReadAs::Int32, kVolumeMin, kVolumeMax, nullptr, &R::Volume},
    {"Thunder", "1", ReadAs::Switch, 0, 1, &R::Thunder, nullptr},
    {"BackgroundNoise", "1", ReadAs::Switch, 0, 1, &R::BackgroundNoise, nullptr},
    {"IntroChord", "1", ReadAs::Never, 0, 0, nullptr, nullptr},
    {"SoundEffects", "1", ReadAs::Switch, 0, 1, &R::SoundEffects, nullptr},
    {"PWProtected", "0", ReadAs::Int16, 0, 0, &R::PWProtected, nullptr},
    {"Password", "", ReadAs::Int32, 0, 0, nullptr, &R::Password},
    {"SoundEnabled", "1", ReadAs::Switch, 0, 1, &R::SoundEnabled, nullptr},
    {"SceneMinutes", "10", ReadAs::Int32, 0, 60, nullptr, &R::SceneMinutes},
    {"FirstScene", "0", ReadAs::Int32, 0, 5, nullptr, &R::FirstScene},
    {"Force800x600", nullptr, ReadAs::Switch, 0, 1, &R::Force800x600, nullptr},
};

}  // namespace

std::span<const SettingRow> SettingsTable() {
  return kRows;
}

const SettingRow& SettingRowOf(const std::string& name) {
  for (const SettingRow& row : kRows) {
    if (name == row.name) return row;
  }
  // A name missing from the table is a mistake in the program, not in the store.
  std::fprintf(stderr, "varnok-saver: no stored setting \"%s\"\n", name.c_str());
  std::abort();
}

std::string SceneMinutesLabel(int32_t minutes) {
  return std::to_string(minutes);
}

std::string FirstSceneLabel(int32_t firstScene) {
  return firstScene == 0 ? "R" : std::to_string(firstScene);
}

}  // namespace varnok
