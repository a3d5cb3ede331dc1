// The texts of the error reports. Lines are separated by a lone carriage return.
#pragma once

#include <cstdint>
#include <string>

namespace varnok {

// "Version: 2.01.0000": major as "#0.", minor as "00.", revision as "0000".
std::string VersionText();
std::string VersionLine();

// The general report. `suffix` is " in Main sub", " in PickAScene" or " in UpdatePrimary"; the
// two run lines (last procedure, start-up reference) are added only for Main.
std::string GeneralReport(int32_t number, const std::string& description, const std::string& suffix,
                          bool withRunLines, const std::string& lastProcCalled = {},
                          int32_t startupRef = 0);

// The message for a display that cannot be opened at all (Main, during the display set-up).
std::string DirectDrawDeviceMessage();

// Shows a report in the error box: system-modal, stop icon, the program's error title.
void ShowErrorBox(const std::string& text);

}  // namespace varnok
