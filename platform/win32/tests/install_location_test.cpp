#include "platform/win32/install_location.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/win_api.h"

namespace varnok {
namespace {

constexpr wchar_t kKey[] = L"Software\\varnok-test\\Uninstall";

// The folder as the installer writes it (without a trailing backslash, as the system's list of
// installed programs keeps it) or as a user may have edited it.
TEST(InstalledDataFolder, EndsWithABackslashWhateverWasRecorded) {
  struct Case {
    const wchar_t* recorded;  // nullptr: no entry at all
    const char* folder;
  };
  const Case cases[] = {
      {L"D:\\Games\\Varnok", "D:\\Games\\Varnok\\"},
      {L"D:\\Games\\Varnok\\", "D:\\Games\\Varnok\\"},
      {L"C:\\Program Files\\Tarnwell \u00e9", "C:\\Program Files\\Tarnwell \xc3\xa9\\"},
      {L"", ""},
      {nullptr, ""},
  };
  for (const Case& c : cases) {
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\varnok-test");
    if (c.recorded) {
      const std::wstring v = c.recorded;
      ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"InstallLocation", REG_SZ, v.c_str(),
                                static_cast<DWORD>((v.size() + 1) * sizeof(wchar_t))),
                ERROR_SUCCESS);
    }
    EXPECT_EQ(InstalledDataFolder(HKEY_CURRENT_USER, kKey), c.folder)
        << (c.recorded ? "recorded" : "no entry");
  }
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\varnok-test");
}

}  // namespace
}  // namespace varnok
