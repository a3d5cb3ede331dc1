// Small procedures shared by the whole program.
#pragma once

#include <cstdint>
#include <string>

namespace varnok {

// Calls ShowCursor(false) until the display count is negative (at least once).
void HideMouse();
// Calls ShowCursor(true) until the display count is zero or more (at least once).
void ShowMouse();
// Low + (High - Low) * r, r uniform in [0, 1) single precision, rounded halves to even: the two
// ends of the range are half as likely as the inner values.
int16_t RandInteger(int16_t low, int16_t high);
// True when no top-level window has exactly this caption.
bool NoWindowWithCaption(const std::string& caption);
// Stores the operating system's platform id in TheRun().PlatformId.
void PlatformQuery();

// True when the desktop protection applies to this run: a password is set, protection is on and
// the platform is one where the protection call is made.
bool DesktopProtectionApplies();

}  // namespace varnok
