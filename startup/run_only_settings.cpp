/*
 * Turns the per-run command-line overrides into the text the settings file would hold, and lays
 * them over the settings store for the rest of the process. RunOnlyValues builds the key-to-value
 * map. UseRunOnlySettings wraps the current store once, feeds it each value and makes the wrapper
 * the store Sys() hands out.
 */
#include "startup/run_only_settings.h"

#include "platform/services.h"
#include "platform/store/run_only_store.h"
#include "settings/settings_table.h"

namespace varnok {

std::map<std::string, std::string> RunOnlyValues(const RunOverrides& overrides) {
  std::map<std::string, std::string> values;
  // --defaults first, so that the options given beside it win whatever their order.
  if (overrides.defaults) {
    for (const char* key : {"SoundEnabled", "Volume", "SceneMinutes", "FirstScene"}) {
      values[key] = SettingRowOf(key).firstRunDefault;
    }
  }
  if (overrides.sound) values["SoundEnabled"] = *overrides.sound ? "1" : "0";
  if (overrides.volume) values["Volume"] = std::to_string(*overrides.volume);
  if (overrides.sceneMinutes) values["SceneMinutes"] = std::to_string(*overrides.sceneMinutes);
  if (overrides.firstScene) values["FirstScene"] = std::to_string(*overrides.firstScene);
  return values;
}

void UseRunOnlySettings(const RunOverrides& overrides) {
  // Made once only. A second call adds its values to the same wrapper instead of wrapping the
  // wrapper.
  static RunOnlyStore* store = nullptr;
  if (!store) store = new RunOnlyStore(*Sys().store);  // lives until the process ends
  for (const auto& [key, value] : RunOnlyValues(overrides)) store->Override(key, value);
  Sys().store = store;
}

}  // namespace varnok
