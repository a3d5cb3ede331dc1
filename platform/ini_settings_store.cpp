#include "platform/ini_settings_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>

#include "platform/errors.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace varnok {

QString IniSettingsStore::FileFor(const std::string& app) {
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + "/.config";
  return base + "/" + QString::fromStdString(app) + ".ini";
}

bool ClearStaleSettingsLock(const QString& settingsFile) {
  const QString lockPath = settingsFile + ".lock";
  QFileInfo info(lockPath);
  if (!info.exists()) return false;
  if (info.size() == 0) {
    // A live writer fills its lock file right after creating it; an empty one that has aged is
    // a leftover.
    if (info.lastModified().msecsTo(QDateTime::currentDateTime()) > 1000) {
      return QFile::remove(lockPath);
    }
    return false;
  }
  QLockFile lock(lockPath);
  if (lock.tryLock(0)) {  // QLockFile treats a lock of a dead process as stale and takes it
    lock.unlock();
    return true;
  }
  return false;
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
  return s.value(QString::fromStdString(section) + "/" + QString::fromStdString(key))
      .toString()
      .toStdString();
}

void IniSettingsStore::SaveSetting(const std::string& app, const std::string& section,
                                   const std::string& key, const std::string& value) {
  QSettings s = OpenStore(app);
  s.setValue(QString::fromStdString(section) + "/" + QString::fromStdString(key),
             QString::fromStdString(value));
  s.sync();
  if (s.status() != QSettings::NoError) RaiseError(75, "settings store not writable");
}
#else
std::string IniSettingsStore::GetSetting(const std::string& app, const std::string& section,
                                         const std::string& key) {
  const QString file = FileFor(app);
  if (!QFileInfo::exists(file)) return {};
  ClearStaleSettingsLock(file);
  QSettings s(file, QSettings::IniFormat);
  const QVariant v = s.value(QString::fromStdString(section) + "/" + QString::fromStdString(key));
  // A value written by hand as a list ("a, b") comes back as a string list; take it as written.
  if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(", ").toStdString();
  return v.toString().toStdString();
}

void IniSettingsStore::SaveSetting(const std::string& app, const std::string& section,
                                   const std::string& key, const std::string& value) {
  const QString file = FileFor(app);
  QDir().mkpath(QFileInfo(file).absolutePath());
  const QByteArray native = QFile::encodeName(file);
  // Create the file owner-only before QSettings first writes it; its rewrites keep the mode.
  const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
  ClearStaleSettingsLock(file);
  {
    QSettings s(file, QSettings::IniFormat);
    s.setValue(QString::fromStdString(section) + "/" + QString::fromStdString(key),
               QString::fromStdString(value));
    s.sync();
    if (s.status() == QSettings::AccessError) {
      RaiseError(75, "settings file not writable: " + file.toStdString());
    }
  }
  ::chmod(native.constData(), 0600);
}
#endif

}  // namespace varnok
