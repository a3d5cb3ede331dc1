/*
 * One process-wide settings state, created on first use; ResetSettingsState, registered as a
 * fresh-process reset, puts it back to its defaults.
 */
#include "common/preferences.h"

#include "platform/fresh_process.h"

namespace varnok {

SettingsState& Prefs() {
  static SettingsState state;
  return state;
}

void ResetSettingsState() {
  Prefs() = SettingsState{};
}

namespace {
const FreshProcessReset kReset{&ResetSettingsState};
}  // namespace

}  // namespace varnok
