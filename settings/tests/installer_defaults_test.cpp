// The Windows installer gives a new user the first-run defaults (the program skips its own first
// run once the installer has written Path): its list must stay the table's.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "settings/settings_table.h"

namespace varnok {
namespace {

TEST(InstallerDefaults, AreTheSettingsTablesFirstRunValues) {
  std::ifstream script(VARNOK_INSTALLER_SCRIPT);
  ASSERT_TRUE(script) << VARNOK_INSTALLER_SCRIPT;
  const std::regex line(R"re(^\s*!insertmacro DefaultSetting "([^"]*)" "([^"]*)")re");
  std::map<std::string, std::string> installer;
  std::string text;
  std::smatch m;
  while (std::getline(script, text)) {
    if (std::regex_search(text, m, line)) installer[m[1]] = m[2];
  }
  std::map<std::string, std::string> table;
  for (const SettingRow& row : SettingsTable()) {
    if (row.firstRunDefault && std::string(row.name) != "Path")
      table[row.name] = row.firstRunDefault;
  }
  EXPECT_EQ(installer, table);
}

}  // namespace
}  // namespace varnok
