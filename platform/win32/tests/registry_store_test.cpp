#include "platform/win32/registry_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/errors.h"
#include "platform/win32/text.h"
#include "platform/win32/win_api.h"

namespace varnok {
namespace {

// Each test works below a key of its own and removes it afterwards.
class RegistryStore : public ::testing::Test {
 protected:
  static constexpr wchar_t kRoot[] = L"Software\\varnok-test";
  static constexpr char kApp[] = "Unofficial Varnok Screen Saver";
  static constexpr char kSection[] = "Preferences";

  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, kRoot); }
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kRoot); }

  static std::wstring AppPath() { return std::wstring(kRoot) + L"\\" + Widen(kApp); }

  // A value written the way an installer or `reg add` writes it.
  static void WriteRaw(const std::wstring& subkey, const std::wstring& name,
                       const std::wstring& v) {
    HKEY k;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (AppPath() + L"\\" + subkey).c_str(), 0, nullptr,
                              0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(k, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(v.c_str()),
                   static_cast<DWORD>((v.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(k);
  }
  static bool KeyExists(const std::wstring& subkey) {
    HKEY k;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, (AppPath() + L"\\" + subkey).c_str(), 0, KEY_READ, &k) !=
        ERROR_SUCCESS) {
      return false;
    }
    RegCloseKey(k);
    return true;
  }

  RegistrySettingsStore store{kRoot};
};

TEST_F(RegistryStore, ValuesAreStringsUnderTheApplicationAndSection) {
  // Read back, and as another program (the installer, `reg query`) sees them.
  const std::pair<std::string, std::string> cases[] = {
      {"Volume", "4000"},
      {"Password", "-123456789"},
      {"Path", "C:\\Program Files\\Tarnwell\\"},
      {"Empty", ""},
      {"Umlaut", "D\xc3\xbcsterwald \xe2\x80\x93 Burg"},
      {"Long", std::string(5000, 'x')},
  };
  for (const auto& [key, value] : cases) {
    store.SaveSetting(kApp, kSection, key, value);
    EXPECT_EQ(store.GetSetting(kApp, kSection, key), value) << key;
    wchar_t raw[8192] = {};
    DWORD size = sizeof(raw), type = 0;
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, (AppPath() + L"\\Preferences").c_str(),
                           Widen(key).c_str(), RRF_RT_ANY, &type, raw, &size),
              ERROR_SUCCESS)
        << key;
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ)) << key;
    EXPECT_EQ(Narrow(raw), value) << key;
  }
}

TEST_F(RegistryStore, MissingOrNonTextValuesReadAsEmptyText) {
  EXPECT_EQ(store.GetSetting(kApp, kSection, "Path"), "") << "no application key";
  WriteRaw(L"Preferences", L"Path", L"C:\\Games\\");
  EXPECT_EQ(store.GetSetting(kApp, kSection, "Path"), "C:\\Games\\") << "written by an installer";
  EXPECT_EQ(store.GetSetting(kApp, kSection, "Volume"), "");
  EXPECT_EQ(store.GetSetting(kApp, "Other", "Path"), "");
  HKEY k;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, (AppPath() + L"\\Preferences").c_str(), 0,
                          KEY_SET_VALUE, &k),
            ERROR_SUCCESS);
  const DWORD number = 7;
  RegSetValueExW(k, L"Volume", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
  RegCloseKey(k);
  EXPECT_EQ(store.GetSetting(kApp, kSection, "Volume"), "");
}

TEST_F(RegistryStore, ASaveKeepsTheOtherValuesOfTheSection) {
  WriteRaw(L"Preferences", L"Path", L"C:\\Games\\");
  store.SaveSettings(kApp, kSection, {{"Volume", "3000"}, {"SceneMinutes", "5"}});
  store.SaveSetting(kApp, kSection, "Volume", "2500");
  EXPECT_EQ(store.GetSetting(kApp, kSection, "Path"), "C:\\Games\\");
  EXPECT_EQ(store.GetSetting(kApp, kSection, "Volume"), "2500");
  EXPECT_EQ(store.GetSetting(kApp, kSection, "SceneMinutes"), "5");
  EXPECT_FALSE(KeyExists(L"Preferences.new"));
  EXPECT_FALSE(KeyExists(L"Preferences.old"));
}

TEST_F(RegistryStore, AFailedSaveIsReportedAs75AndChangesNothing) {
  store.SaveSettings(kApp, kSection, {{"Path", "C:\\Games\\"}, {"Volume", "4000"}});
  // The registry refuses a value name this long, in the middle of the save.
  const std::string tooLong(20000, 'n');
  try {
    store.SaveSettings(kApp, kSection, {{"Volume", "1"}, {tooLong, "x"}, {"FirstScene", "3"}});
    FAIL() << "the save was reported as done";
  } catch (const VbError& e) {
    EXPECT_EQ(e.number(), 75);
  }
  EXPECT_EQ(store.GetSetting(kApp, kSection, "Volume"), "4000");
  EXPECT_EQ(store.GetSetting(kApp, kSection, "FirstScene"), "");
  EXPECT_EQ(store.GetSetting(kApp, kSection, "Path"), "C:\\Games\\");
  EXPECT_FALSE(KeyExists(L"Preferences.new"));
}

TEST_F(RegistryStore, ASaveCutShortIsCompletedOrDiscardedByTheNextUse) {
  struct Case {
    const char* what;
    bool section, fresh, old;  // the keys the interrupted save left
    const char* expected;      // the Volume then read
  };
  const Case cases[] = {
      {"new section half written", true, true, false, "1000"},
      {"first save half written", false, true, false, ""},
      {"old section moved aside, new one whole", false, true, true, "2000"},
      {"new section in place, old one not yet removed", true, false, true, "1000"},
  };
  for (const Case& c : cases) {
    RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
    if (c.section) WriteRaw(L"Preferences", L"Volume", L"1000");
    if (c.fresh) WriteRaw(L"Preferences.new", L"Volume", L"2000");
    if (c.old) WriteRaw(L"Preferences.old", L"Volume", L"3000");
    EXPECT_EQ(store.GetSetting(kApp, kSection, "Volume"), c.expected) << c.what;
    EXPECT_FALSE(KeyExists(L"Preferences.new")) << c.what;
    EXPECT_FALSE(KeyExists(L"Preferences.old")) << c.what;
    store.SaveSetting(kApp, kSection, "FirstScene", "2");
    EXPECT_EQ(store.GetSetting(kApp, kSection, "Volume"), c.expected) << c.what;
    EXPECT_EQ(store.GetSetting(kApp, kSection, "FirstScene"), "2") << c.what;
  }
}

// Another process's save stopped while it holds the saves' turn (as SIGSTOP or a debugger
// leaves it), at each step of its save. Reads of a new process see the last whole section at
// once instead of waiting on every value; a save is refused with error 75 and touches nothing,
// neither the section nor the stalled save's keys.
TEST_F(RegistryStore, AStalledSaveHoldsUpNoReadAndNoSaveRunsOverIt) {
  struct Case {
    const char* what;
    bool section, fresh, old;  // the keys of the stalled save
    const char* expected;      // the Volume read meanwhile
  };
  const Case cases[] = {
      {"new section half written", true, true, false, "1000"},
      {"old section moved aside", false, true, true, "3000"},
      {"new section in place, old one not yet removed", true, false, true, "1000"},
      {"first save half written", false, true, false, ""},
  };
  // The turn, held by another thread as by another process, until the test lets it go.
  HANDLE letGo = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE taken = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::thread holder([&] {
    const std::wstring name = L"Local\\varnok-settings-" + Widen(kApp);
    HANDLE turn = CreateMutexW(nullptr, FALSE, name.c_str());
    WaitForSingleObject(turn, INFINITE);
    SetEvent(taken);
    WaitForSingleObject(letGo, INFINITE);
    ReleaseMutex(turn);
    CloseHandle(turn);
  });
  ASSERT_EQ(WaitForSingleObject(taken, 10000), WAIT_OBJECT_0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
    if (c.section) WriteRaw(L"Preferences", L"Volume", L"1000");
    if (c.fresh) WriteRaw(L"Preferences.new", L"Volume", L"2000");
    if (c.old) WriteRaw(L"Preferences.old", L"Volume", L"3000");
    // A new process: the settings dialog reads its eleven values (timed in the first case only).
    RegistrySettingsStore other{kRoot};
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0, n = &c == cases ? 11 : 1; i < n; ++i) {
      EXPECT_EQ(other.GetSetting(kApp, kSection, "Volume"), c.expected);
    }
    const auto readMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
    // One brief wait at most, nowhere near one wait per value.
    EXPECT_LT(readMs, 5000);
    int32_t error = 0;
    try {
      other.SaveSettings(kApp, kSection, {{"Volume", "4000"}, {"FirstScene", "2"}});
    } catch (const VbError& e) {
      error = e.number();
    }
    EXPECT_EQ(error, 75);
    EXPECT_EQ(KeyExists(L"Preferences"), c.section);
    EXPECT_EQ(KeyExists(L"Preferences.new"), c.fresh);
    EXPECT_EQ(KeyExists(L"Preferences.old"), c.old);
    EXPECT_EQ(other.GetSetting(kApp, kSection, "Volume"), c.expected);
    EXPECT_EQ(other.GetSetting(kApp, kSection, "FirstScene"), "");
  }
  SetEvent(letGo);
  holder.join();
  CloseHandle(letGo);
  CloseHandle(taken);
  // Once the turn is free again, the next save completes.
  store.SaveSetting(kApp, kSection, "FirstScene", "2");
  EXPECT_EQ(store.GetSetting(kApp, kSection, "FirstScene"), "2");
}

}  // namespace
}  // namespace varnok
