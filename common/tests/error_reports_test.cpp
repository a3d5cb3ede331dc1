/*
 * Checks the texts of the error reports: the version line, the general report with and without the
 * run lines, the contact the reports name, and the message for a missing display device.
 */
#include "common/error_reports.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/build_config.h"
#include "platform/errors.h"

namespace varnok {
namespace {

TEST(ErrorReports, VersionLine) {
  EXPECT_EQ(VersionLine(), "Version: 2.01.0000");
}

TEST(ErrorReports, GeneralReportInMainHasTheRunLines) {
  const std::string contact = kSupportContact;
  // With the last argument true, the last procedure called and the reference number follow the
  // description; error 6 reads as Overflow.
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
  // The number is printed as it is, and without the run lines the description with its location is
  // the last line.
  const std::string t =
      GeneralReport(kDdErrSurfaceLost - 1, ErrorDescription(-1), " in PickAScene", false);
  EXPECT_NE(t.find("Error Number: -2005532223\r"), std::string::npos) << t;
  EXPECT_EQ(t.substr(t.rfind('\r') + 1), "Automation error in PickAScene");
}

// The reports end with where to send them: the build's contact, or without one the README's
// section on reporting problems, which must then exist. A made-up address (.invalid, .example)
// would send the user nowhere.
TEST(ErrorReports, NameAContactThatWorks) {
  const std::string contact = kSupportContact;
  for (const char* reserved : {".invalid", ".example", ".test", "example.com", "example.org"}) {
    EXPECT_EQ(contact.find(reserved), std::string::npos) << contact;
  }
  // An e-mail address or a web link is taken as a working contact; only the README fallback needs
  // the checks below.
  if (contact.find('@') != std::string::npos || contact.rfind("http", 0) == 0) return;
  EXPECT_EQ(contact, "README, \"Reporting problems\"");
  // The sources' top folder, from this file's own path in it.
  const std::string here = __FILE__;
  // Everything before common/tests/ in this file's path is the sources' top folder, which holds
  // README.md.
  const std::string top = here.substr(0, here.rfind("common/tests/"));
  std::ifstream readme(top + "README.md");
  ASSERT_TRUE(readme) << "no README.md in " << top;
  bool found = false;
  // The heading must match a whole line exactly.
  for (std::string line; std::getline(readme, line);)
    found = found || line == "## Reporting problems";
  EXPECT_TRUE(found) << "README.md has no section \"Reporting problems\"";
  EXPECT_NE(GeneralReport(6, "Overflow", " in Main sub", false)
                .find("report, via e-mail, to README, \"Reporting problems\":\r"),
            std::string::npos);
}

TEST(ErrorReports, DisplayDeviceMessage) {
  const std::string t = DirectDrawDeviceMessage();
  EXPECT_EQ(t.substr(0, t.find('\r')),
            "The screen saver cannot detect a DirectDraw compatible video device.");
  EXPECT_EQ(t.substr(t.rfind('\r') + 1), std::string("or the drivers section at ") + kDriverSite);
  // Lines are separated by carriage returns, so six lines mean five of them.
  int lines = 1;
  for (char c : t) lines += c == '\r';
  EXPECT_EQ(lines, 6);
}

}  // namespace
}  // namespace varnok
