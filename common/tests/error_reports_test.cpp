#include "common/error_reports.h"

#include <gtest/gtest.h>

#include "common/build_config.h"
#include "platform/errors.h"

namespace varnok {
namespace {

TEST(ErrorReports, VersionLine) {
  EXPECT_EQ(VersionLine(), "Version: 2.01.0000");
}

TEST(ErrorReports, GeneralReportInMainHasTheRunLines) {
  const std::string contact = kSupportContact;
  EXPECT_EQ(GeneralReport(6, ErrorDescription(6), " in Main sub", true, "ShowMouse", 7),
            "A general error has occurred:\r"
            "Please copy this down and report, via e-mail, to " +
                contact +
                ":\r"
                "\r"
                "Version: 2.01.0000\r"
                "Error Number: 6\r"
                "Overflow in Main sub\r"
                "Last Proc Called: ShowMouse\r"
                "Ref Number: 7");
}

TEST(ErrorReports, GeneralReportElsewhereEndsWithTheDescription) {
  const std::string t =
      GeneralReport(kDdErrSurfaceLost - 1, ErrorDescription(-1), " in PickAScene", false);
  EXPECT_NE(t.find("Error Number: -2005532223\r"), std::string::npos) << t;
  EXPECT_EQ(t.substr(t.rfind('\r') + 1), "Automation error in PickAScene");
}

TEST(ErrorReports, DisplayDeviceMessage) {
  const std::string t = DirectDrawDeviceMessage();
  EXPECT_EQ(t.substr(0, t.find('\r')),
            "The screen saver cannot detect a DirectDraw compatible video device.");
  EXPECT_EQ(t.substr(t.rfind('\r') + 1), std::string("or the drivers section at ") + kDriverSite);
  int lines = 1;
  for (char c : t) lines += c == '\r';
  EXPECT_EQ(lines, 6);
}

}  // namespace
}  // namespace varnok
