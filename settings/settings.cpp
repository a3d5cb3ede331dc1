/*
 * Holds the one process-wide settings state, which tests can reset, and formats the dialog's scene
 * labels.
 */
#include "settings/settings.h"

namespace varnok {

SettingsState& Prefs() {
  static SettingsState state;
  return state;
}

void ResetSettingsState() {
  Prefs() = SettingsState{};
}

std::string SceneMinutesLabel(int32_t minutes) {
  return std::to_string(minutes);
}

std::string FirstSceneLabel(int32_t firstScene) {
  // 0 means a random first scene, shown as "R".
  return firstScene == 0 ? "R" : std::to_string(firstScene);
}

}  // namespace varnok
