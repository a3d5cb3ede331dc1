#include "platform/ini_settings_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <fstream>

#include "platform/errors.h"

namespace varnok {
namespace {

const std::string kApp = "Unofficial Varnok Screen Saver";

class IniStore : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    saved_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", tmp_.path().toUtf8());
  }
  void TearDown() override { qputenv("XDG_CONFIG_HOME", saved_); }
  QString File() const { return tmp_.path() + "/" + QString::fromStdString(kApp) + ".ini"; }
  std::string Contents() const {
    QFile f(File());
    f.open(QIODevice::ReadOnly);
    return f.readAll().toStdString();
  }
  QTemporaryDir tmp_;
  QByteArray saved_;
  IniSettingsStore store_;
};

TEST_F(IniStore, WritesPlainTextUnderPreferencesOwnerOnly) {
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "Volume"), "");
  store_.SaveSetting(kApp, "Preferences", "Volume", "4000");
  store_.SaveSetting(kApp, "Preferences", "Path", "/opt/varnok saver/share/varnok-saver/");
  store_.SaveSetting(kApp, "Preferences", "Password", "");
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "Volume"), "4000");
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "Path"),
            "/opt/varnok saver/share/varnok-saver/");
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "Password"), "");
  const std::string text = Contents();
  EXPECT_NE(text.find("[Preferences]"), std::string::npos) << text;
  EXPECT_NE(text.find("Volume=4000"), std::string::npos) << text;
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(File()).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(IniStore, DefaultsToDotConfigWithoutXdg) {
  qunsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(IniSettingsStore::FileFor(kApp),
            QDir::homePath() + "/.config/Unofficial Varnok Screen Saver.ini");
  qputenv("XDG_CONFIG_HOME", "relative/ignored");
  EXPECT_EQ(IniSettingsStore::FileFor(kApp),
            QDir::homePath() + "/.config/Unofficial Varnok Screen Saver.ini");
}

TEST_F(IniStore, ValuesAreReadAsWrittenByHand) {
  {
    std::ofstream f(File().toStdString());
    f << "[Preferences]\nVolume=abc\nSceneMinutes=  75\nPath=C:\\\\Program Files\\\\Tarnwell\\\\\n"
         "FirstScene=1, 2\n";
  }
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "Volume"), "abc");
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "SceneMinutes"), "75");
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "Path"), "C:\\Program Files\\Tarnwell\\");
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "FirstScene"), "1, 2");
}

TEST_F(IniStore, GarbageInTheFileLosesNoStoredValue) {
  {
    std::ofstream f(File().toStdString());
    f << "\x01\x02 not ini at all ]]]\n[Preferences]\nVolume=1234\n=broken\nno equals sign\n"
         "Path=/data/\n";
  }
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "Volume"), "1234");
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "Path"), "/data/");
  store_.SaveSetting(kApp, "Preferences", "SoundEnabled", "0");
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "Volume"), "1234");
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "Path"), "/data/");
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "SoundEnabled"), "0");
}

TEST_F(IniStore, UnwritableStoreRaisesAndKeepsTheFile) {
  store_.SaveSetting(kApp, "Preferences", "Volume", "100");
  if (::geteuid() == 0) GTEST_SKIP() << "root writes through permissions";
  ::chmod(QFile::encodeName(tmp_.path()).constData(), 0500);
  ::chmod(QFile::encodeName(File()).constData(), 0400);
  try {
    store_.SaveSetting(kApp, "Preferences", "Volume", "200");
    ADD_FAILURE() << "a failed write was reported as success";
  } catch (const VbError& e) {
    EXPECT_EQ(e.number(), 75);
  }
  ::chmod(QFile::encodeName(tmp_.path()).constData(), 0700);
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "Volume"), "100");
}

TEST_F(IniStore, UnwritableFolderRaises) {
  // A regular file where the configuration folder should be: no permission bits involved.
  QTemporaryDir other;
  const QString blocker = other.path() + "/notadir";
  { std::ofstream(blocker.toStdString()) << "x"; }
  qputenv("XDG_CONFIG_HOME", blocker.toUtf8());
  EXPECT_THROW(store_.SaveSetting(kApp, "Preferences", "Volume", "1"), VbError);
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "Volume"), "");
}

TEST_F(IniStore, StaleEmptyLockFileDoesNotStallAWrite) {
  store_.SaveSetting(kApp, "Preferences", "Volume", "1");
  { std::ofstream((File() + ".lock").toStdString()); }
  // Age the leftover as if its writer had been killed a while ago.
  const auto old = QDateTime::currentDateTime().addSecs(-60);
  QFile lock(File() + ".lock");
  ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
  lock.setFileTime(old, QFileDevice::FileModificationTime);
  lock.close();
  const auto t0 = std::chrono::steady_clock::now();
  store_.SaveSetting(kApp, "Preferences", "Volume", "2");
  const auto waited = std::chrono::steady_clock::now() - t0;
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "Volume"), "2");
  // Generous bound: a stall is ~30 s, a normal write a few milliseconds.
  EXPECT_LT(waited, std::chrono::seconds(10));
}

}  // namespace
}  // namespace varnok
