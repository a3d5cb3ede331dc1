#include "platform/store/ini_settings_store.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/store/ini_text.h"

namespace varnok {

namespace {

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  const struct passwd* user = ::getpwuid(::getuid());
  return user && user->pw_dir ? user->pw_dir : "/";
}

}  // namespace

std::string IniSettingsStore::FileFor(const std::string& app) {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is invalid and ignored, as the base-directory rules say.
  const std::string base = xdg && xdg[0] == '/' ? xdg : HomeFolder() + "/.config";
  return base + "/" + app + ".ini";
}

void IniSettingsStore::SaveSetting(const std::string& app, const std::string& section,
                                   const std::string& key, const std::string& value) {
  SaveSettings(app, section, {{key, value}});
}

void IniSettingsStore::Load(const std::string& app) {
  const std::string path = FileFor(app);
  if (path == path_) return;
  text_ = ReadSettingsFile(path, &version_);
  path_ = path;
}

std::string IniSettingsStore::GetSetting(const std::string& app, const std::string& section,
                                         const std::string& key) {
  Load(app);
  return IniText(text_).Get(section, key).value_or(std::string());
}

void IniSettingsStore::SaveSettings(
    const std::string& app, const std::string& section,
    const std::vector<std::pair<std::string, std::string>>& values) {
  Load(app);
  SettingsFileLock lock(path_);
  // Another process (the settings dialog, another run) may have saved since this one read the
  // file: start from its text, so that only the values given here change.
  if (!(CurrentSettingsFileVersion(path_) == version_)) text_ = ReadSettingsFile(path_, &version_);
  IniText ini(text_);
  for (const auto& [key, value] : values) ini.Set(section, key, value);
  ReplaceSettingsFile(path_, ini.text(), &version_);
  text_ = ini.text();
}
}  // namespace varnok
