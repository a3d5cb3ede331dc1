/*
 * Small shared procedures; the cursor and random procedures record their name in LastProcCalled
 * first, and DesktopProtectionApplies reads the preferences and the platform id that PlatformQuery
 * stored.
 */
#include "common/helpers.h"

#include "common/preferences.h"
#include "common/run_state.h"
#include "platform/numeric.h"
#include "platform/services.h"
#include "platform/system_calls.h"

namespace varnok {

void HideMouse() {
  TheRun().LastProcCalled = "HideMouse";
  while (ShowCursor(false) >= 0) {
  }
}

void ShowMouse() {
  TheRun().LastProcCalled = "ShowMouse";
  while (ShowCursor(true) < 0) {
  }
}

int16_t RandInteger(int16_t low, int16_t high) {
  TheRun().LastProcCalled = "RandInteger";
  const float r = Sys().random->Next();
  // Single-precision product, as the generator's value is single precision.
  const float span = static_cast<float>(high - low) * r;
  // For example low 1, high 4 and r 0.5 give 1 + 1.5 = 2.5, which rounds to 2.
  return ToInt16(static_cast<double>(low) + static_cast<double>(span));
}

bool NoWindowWithCaption(const std::string& caption) {
  // With no window service available this reports that no such window exists.
  return !(Sys().windows && Sys().windows->Exists(caption));
}

void PlatformQuery() {
  TheRun().PlatformId = QueryPlatformId();
}

bool DesktopProtectionApplies() {
  return Prefs().PasswordHash != 0 && Prefs().Settings.PWProtected != 0 && TheRun().PlatformId != 2;
}

}  // namespace varnok
