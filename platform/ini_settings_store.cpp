/*
 * Keeps per-application settings. On Windows they go in the registry through QSettings; elsewhere
 * they go in an INI file whose text is cached in the object and edited with IniText. Saving a
 * single value goes through the batch SaveSettings.
 */
#include "platform/ini_settings_store.h"

#include <QDir>
#include <QSettings>

#include "platform/errors.h"
#include "platform/ini_text.h"

namespace varnok {

QString IniSettingsStore::FileFor(const std::string& app) {
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  // An unset or relative XDG_CONFIG_HOME falls back to ~/.config. An application named x then
  // gives base + "/x.ini".
  if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + "/.config";
  return base + "/" + QString::fromStdString(app) + ".ini";
}

void IniSettingsStore::SaveSetting(const std::string& app, const std::string& section,
                                   const std::string& key, const std::string& value) {
  SaveSettings(app, section, {{key, value}});
}

#ifdef _WIN32
namespace {
QSettings OpenStore(const std::string& app) {
  return QSettings(
      "HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\" + QString::fromStdString(app),
      QSettings::NativeFormat);
}
}  // namespace

std::string IniSettingsStore::GetSetting(const std::string& app, const std::string& section,
                                         const std::string& key) {
  QSettings s = OpenStore(app);
  // QSettings treats the slash as a group separator, so each section becomes a group. A missing
  // value gives an empty string.
  return s.value(QString::fromStdString(section) + "/" + QString::fromStdString(key))
      .toString()
      .toStdString();
}

void IniSettingsStore::SaveSettings(
    const std::string& app, const std::string& section,
    const std::vector<std::pair<std::string, std::string>>& values) {
  QSettings s = OpenStore(app);
  for (const auto& [key, value] : values) {
    s.setValue(QString::fromStdString(section) + "/" + QString::fromStdString(key),
               QString::fromStdString(value));
  }
  // sync writes at once, so that a failure shows in status() and can be raised here.
  s.sync();
  if (s.status() != QSettings::NoError) RaiseError(75, "settings store not writable");
}
#else
void IniSettingsStore::Load(const std::string& app) {
  const std::string path = FileFor(app).toStdString();
  // The file is read only when the application's path differs from the cached one; later calls
  // reuse text_ as it stands.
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
  // The lock is held until return, across the re-read, the edit and the replace.
  SettingsFileLock lock(path_);
  // Another process (the settings dialog, another run) may have saved since this one read the
  // file: start from its text, so that only the values given here change.
  if (!(CurrentSettingsFileVersion(path_) == version_)) text_ = ReadSettingsFile(path_, &version_);
  IniText ini(text_);
  for (const auto& [key, value] : values) ini.Set(section, key, value);
  ReplaceSettingsFile(path_, ini.text(), &version_);
  // Keeps the cache equal to what was just written, so a following GetSetting needs no read.
  text_ = ini.text();
}
#endif

}  // namespace varnok
