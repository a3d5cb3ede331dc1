/*
 * Builds the report texts as strings joined by lone carriage returns and shows them in a
 * system-modal error box. The general report opens with fixed lines, the version and the error
 * number, then the description with its suffix, and only when asked the last procedure and
 * start-up reference.
 */
#include "common/error_reports.h"

#include <cstdio>

#include "common/build_config.h"
#include "platform/services.h"
#include "platform/system_calls.h"

namespace varnok {

std::string VersionText() {
  char buf[32];
  // Major is unpadded, minor padded to two digits and revision to four, so 2, 1 and 0 give
  // "2.01.0000"; the 32-byte buffer cuts off anything longer.
  std::snprintf(buf, sizeof buf, "%d.%02d.%04d", kVersionMajor, kVersionMinor, kVersionRevision);
  return buf;
}

std::string VersionLine() {
  return "Version: " + VersionText();
}

std::string GeneralReport(int32_t number, const std::string& description, const std::string& suffix,
                          bool withRunLines, const std::string& lastProcCalled,
                          int32_t startupRef) {
  std::string t = "A general error has occurred:\r";
  t += "Please copy this down and report, via e-mail, to " + std::string(kSupportContact) + ":\r";
  t += "\r";
  t += VersionLine() + "\r";
  t += "Error Number: " + std::to_string(number) + "\r";
  t += description + suffix;
  // When false, the defaults of the two run parameters are never read.
  if (withRunLines) {
    t += "\rLast Proc Called: " + lastProcCalled;
    t += "\rRef Number: " + std::to_string(startupRef);
  }
  return t;
}

std::string DirectDrawDeviceMessage() {
  return std::string("The screen saver cannot detect a DirectDraw compatible video device.\r") +
         "\r" + "If DirectX has been successfully installed in your computer,\r" +
         "then this problem is usually due to an outdated video driver.\r" +
         "You can obtain the latest driver from the manufacturer's web site,\r" +
         "or the drivers section at " + kDriverSite;
}

void ShowErrorBox(const std::string& text) {
  MsgBox(text, kMbOk | kMbIconError | kMbSystemModal, kErrorBoxTitle);
}

}  // namespace varnok
