// The settings store on Windows: HKEY_CURRENT_USER\<root>\<application>\<section>, one string
// value per setting, where an installer (or an earlier version) finds and writes them.
//
// A save of several values lands whole or not at all, also when the process dies during it:
// the section is written in full under a key beside it ("<section>.new") and put in its place by
// renaming keys. The next use of the store completes or discards a save that was cut short.
//
// Saves of all processes take turns (the mutex "Local\varnok-settings-<application>", the name
// earlier builds use too). A save waits at most kSaveTurnWaitMs for its turn and is refused with
// error 75 when it does not get it, so that a stalled save (a process stopped in the middle of
// one) never has another save run over it. Reads do not need the turn: only the first read of a
// store waits for it, briefly, to complete or discard a save cut short; while another save holds
// it, reads see the last whole section.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/services.h"

namespace varnok {

inline constexpr wchar_t kSettingsRoot[] = L"Software\\VB and VBA Program Settings";
// How long a save waits for another process's save to end.
inline constexpr unsigned kSaveTurnWaitMs = 2000;
// How long the first read waits for it.
inline constexpr unsigned kReadTurnWaitMs = 250;

class RegistrySettingsStore : public SettingsStore {
 public:
  // `root` is the key below HKEY_CURRENT_USER that holds one key per application.
  explicit RegistrySettingsStore(std::wstring root = kSettingsRoot);

  // Empty text for a missing value or one that holds no text. Raises error 75 when the section
  // exists but cannot be read.
  std::string GetSetting(const std::string& app, const std::string& section,
                         const std::string& key) override;
  // Raise error 75 when the values could not be written (another save kept its turn for longer
  // than kSaveTurnWaitMs, among others); the store is then unchanged.
  void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                   const std::string& value) override;
  void SaveSettings(const std::string& app, const std::string& section,
                    const std::vector<std::pair<std::string, std::string>>& values) override;

 private:
  std::wstring root_;
  bool readWaited_ = false;  // a read has waited for the saves' turn once
};

}  // namespace varnok
