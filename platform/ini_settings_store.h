// The per-user settings store over QSettings.
// Linux: $XDG_CONFIG_HOME (default ~/.config) / "<application>.ini", one group per section, values
// as plain text. The file is kept owner-only because it holds the password hash. QSettings writes
// through a temporary file and a rename, so a killed process never leaves a half-written file.
// Windows: HKCU\Software\VB and VBA Program Settings\<application>\<section>.
#pragma once

#include <QString>
#include <string>

#include "platform/services.h"

namespace varnok {

class IniSettingsStore : public SettingsStore {
 public:
  std::string GetSetting(const std::string& app, const std::string& section,
                         const std::string& key) override;
  // Raises error 75 (path/file access error) when the value could not be written.
  void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                   const std::string& value) override;

  static QString FileFor(const std::string& app);
};

// A lock file left by a process that was killed while writing can make QSettings wait about 30
// seconds. Removes such a leftover: an empty lock file older than a second, or one whose owner
// is gone. Returns true when something was removed.
bool ClearStaleSettingsLock(const QString& settingsFile);

}  // namespace varnok
