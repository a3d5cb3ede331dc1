// The per-user settings store of a Unix desktop: $XDG_CONFIG_HOME (default ~/.config) /
// "<application>.ini", one group per section, values as plain text in the form QSettings uses.
// The file is read once per process and rewritten once per save, in one step and owner-only
// because it holds the password hash (platform/store/settings_file.h says which files it will
// touch). The Windows program keeps its settings in the registry (platform/win32/registry_store).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/services.h"
#include "platform/store/settings_file.h"

namespace varnok {

class IniSettingsStore : public SettingsStore {
 public:
  // Raises error 75 (path/file access error) when the file cannot be read: it is not a regular
  // file, or it is far too large to be a settings file.
  std::string GetSetting(const std::string& app, const std::string& section,
                         const std::string& key) override;
  // Raise error 75 when the values could not be written; the file on disk is then unchanged.
  void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                   const std::string& value) override;
  void SaveSettings(const std::string& app, const std::string& section,
                    const std::vector<std::pair<std::string, std::string>>& values) override;

  static std::string FileFor(const std::string& app);

 private:
  void Load(const std::string& app);

  std::string path_;  // the file the text below was read from
  std::string text_;
  SettingsFileVersion version_;
};

}  // namespace varnok
