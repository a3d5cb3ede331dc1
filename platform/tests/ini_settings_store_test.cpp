/*
 * Tests IniSettingsStore against a real file in a temporary folder. Each test points
 * XDG_CONFIG_HOME at that folder, so the store's file is "<tmp>/<kApp>.ini", and TearDown puts the
 * saved variable back. The cases cover reading hand-written and damaged text, saving one or
 * several values, the file mode after a write, and the refusals reported as VbError number 75:
 * files that are not writable regular files of the user's own, oversized files, locks that cannot
 * be taken and failed writes. Calls that may block or end the process run in a forked child
 * through InChild, and the parent compares stat snapshots taken by NodeAt before and after. Lock
 * and temporary files are aged with utimensat so that the store treats them as left by killed
 * writers.
 */
#include "platform/store/ini_settings_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "platform/errors.h"
#include "platform/store/settings_file.h"

namespace varnok {
namespace {

// The application name is both the file's base name (see File) and the first argument of every
// store call. DefaultsToDotConfigWithoutXdg spells the resulting file name out literally, so a
// change here must be made there too.
const std::string kApp = "Unofficial Varnok Screen Saver";

// store_ is built with the fixture, before SetUp changes XDG_CONFIG_HOME. These tests, like
// UnwritableFolderRaises, therefore pass only if the store looks the variable up when it is
// called, not when it is built.
class IniStore : public ::testing::Test {
 protected:
  // The caller's value is saved before it is redirected so that TearDown can restore it. An assert
  // failing here skips the test body.
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    saved_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", tmp_.path().toUtf8());
  }
  void TearDown() override { qputenv("XDG_CONFIG_HOME", saved_); }
  // This must match the path the store derives from XDG_CONFIG_HOME. Tests that write or link the
  // file by hand rely on that.
  QString File() const { return tmp_.path() + "/" + QString::fromStdString(kApp) + ".ini"; }
  // The open result is not checked, so a missing file reads as an empty string.
  std::string Contents() const {
    QFile f(File());
    f.open(QIODevice::ReadOnly);
    return f.readAll().toStdString();
  }
  std::string Path() const { return File().toStdString(); }
  std::string Dir() const { return tmp_.path().toStdString(); }
  QTemporaryDir tmp_;
  QByteArray saved_;
  IniSettingsStore store_;
};

// Runs `body` in a child process and returns the code it ends with: 75 when it raised error 75,
// 0 when it returned, 1 on any other error, -1 when it was still running after `seconds` (a
// blocked open or a lock wait without end) and had to be killed.
int InChild(int seconds, const std::function<void()>& body) {
  // The child works on a copy of the parent's memory, including store_. Whatever the body caches
  // or changes never reaches the parent's store.
  const pid_t pid = ::fork();
  if (pid == 0) {
    int code = 0;
    try {
      body();
    } catch (const VbError& e) {
      // Any VbError number other than 75 becomes 1, the same code a foreign exception gives. A
      // test therefore only tells 75 apart from "some other failure".
      code = e.number() == 75 ? 75 : 1;
    } catch (...) {
      code = 1;
    }
    ::_exit(code);
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  // WNOHANG polling, at 10 ms intervals, lets a child stuck opening a FIFO or waiting on a lock be
  // killed once the deadline passes, instead of hanging the whole test run.
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // -2 means the child ended through a signal other than the timeout's kill. That keeps a crash
  // apart from both a return code and -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

// These are the stat fields a refused call must leave unchanged. The defaulted == compares all
// five, so a change to the type, mode, owner, size, device number or modification time fails the
// comparison.
struct Node {
  mode_t mode = 0;
  uid_t uid = 0;
  off_t size = 0;
  dev_t rdev = 0;
  long long mtimeNs = 0;
  bool operator==(const Node&) const = default;
};

// lstat describes a link itself, not what it points to, so callers pass the target path when they
// mean the file. A path that does not exist gives an all-zero Node.
Node NodeAt(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return {};
  // The modification time becomes a single nanosecond count; for example, 2 s and 5 ns give
  // 2000000005.
  return {st.st_mode, st.st_uid, st.st_size, st.st_rdev,
          st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

// Both "not a link" and any readlink error give the empty string. readlink does not terminate its
// buffer, so the string is built from the returned length.
std::string LinkTarget(const std::string& path) {
  char buf[4096];
  const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf);
  return n < 0 ? std::string() : std::string(buf, static_cast<size_t>(n));
}

// Path comes first and Volume second. SeveralValuesGoInOneCommit checks that order at the start of
// the file, and the killed-writer test overwrites index 1 (Volume) with a counter, leaving the
// other ten values fixed and checkable.
const std::vector<std::pair<std::string, std::string>> kElevenValues = {
    {"Path", "/data/"},    {"Volume", "4000"},     {"Thunder", "1"},     {"BackgroundNoise", "1"},
    {"IntroChord", "1"},   {"SoundEffects", "1"},  {"PWProtected", "0"}, {"Password", ""},
    {"SoundEnabled", "1"}, {"SceneMinutes", "10"}, {"FirstScene", "0"},
};

TEST_F(IniStore, WritesPlainTextUnderPreferencesOwnerOnly) {
  // Reading before any file exists returns an empty string rather than raising.
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "Volume"), "");
  store_.SaveSetting(kApp, "Preferences", "Volume", "4000");
  store_.SaveSetting(kApp, "Preferences", "Path", "/opt/varnok saver/share/varnok-saver/");
  store_.SaveSetting(kApp, "Preferences", "Password", "");
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "Volume"), "4000");
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "Path"),
            "/opt/varnok saver/share/varnok-saver/");
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "Password"), "");
  // The raw file is checked too, so the value must be stored as plain "key=value" text under a
  // [Preferences] header.
  const std::string text = Contents();
  EXPECT_NE(text.find("[Preferences]"), std::string::npos) << text;
  EXPECT_NE(text.find("Volume=4000"), std::string::npos) << text;
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(File()).constData(), &st), 0);
  // Only the permission bits are compared: the file must be readable and writable by its owner
  // alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(IniStore, DefaultsToDotConfigWithoutXdg) {
  qunsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(IniSettingsStore::FileFor(kApp),
            QDir::homePath().toStdString() + "/.config/Unofficial Varnok Screen Saver.ini");
  // A relative XDG_CONFIG_HOME is expected to be ignored like an unset one, falling back to the
  // home folder's .config.
  qputenv("XDG_CONFIG_HOME", "relative/ignored");
  EXPECT_EQ(IniSettingsStore::FileFor(kApp),
            QDir::homePath().toStdString() + "/.config/Unofficial Varnok Screen Saver.ini");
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
  // Saving another key rewrites the file. Values readable among the junk lines must survive that
  // rewrite.
  store_.SaveSetting(kApp, "Preferences", "SoundEnabled", "0");
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "Volume"), "1234");
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "Path"), "/data/");
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "SoundEnabled"), "0");
}

// A hand-edited file whose last line runs on past its end: the values the dialog's OK adds are
// read by the next run, and the hand-edited value is kept.
TEST_F(IniStore, ValuesAddedAfterAHandEditedLastLineAreReadByTheNextRun) {
  // None of the three endings has a newline after it: a trailing backslash, a backslash before a
  // lone CR, and a quote never closed. Binary mode keeps the CR byte exactly as written.
  for (const char* ending : {"Note=copied from C:\\", "Note=copied from C:\\\r", "Note=\"open"}) {
    SCOPED_TRACE(ending);
    {
      std::ofstream f(File().toStdString(), std::ios::binary | std::ios::trunc);
      f << "[Preferences]\nPath=/d/x\nVolume=4000\n" << ending;
    }
    // dialog and next are separate stores, so next reads the file from disk rather than text
    // cached by the one that saved.
    IniSettingsStore dialog;
    // Note is read before the save. Whatever this reader makes of the odd ending becomes the value
    // expected afterwards.
    const std::string note = dialog.GetSetting(kApp, "Preferences", "Note");
    dialog.SaveSettings(kApp, "Preferences", {{"Force800x600", "1"}, {"SceneMinutes", "5"}});
    IniSettingsStore next;
    EXPECT_EQ(next.GetSetting(kApp, "Preferences", "Force800x600"), "1");
    EXPECT_EQ(next.GetSetting(kApp, "Preferences", "SceneMinutes"), "5");
    EXPECT_EQ(next.GetSetting(kApp, "Preferences", "Path"), "/d/x");
    EXPECT_EQ(next.GetSetting(kApp, "Preferences", "Note"), note);
  }
}

TEST_F(IniStore, UnwritableStoreRaisesAndKeepsTheFile) {
  store_.SaveSetting(kApp, "Preferences", "Volume", "100");
  // The first save has already created the file. Root skips the rest because permission bits would
  // not stop its write.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes through permissions";
  ::chmod(QFile::encodeName(tmp_.path()).constData(), 0500);
  ::chmod(QFile::encodeName(File()).constData(), 0400);
  // With the folder at 0500 and the file at 0400, the save must raise 75 rather than return
  // normally.
  try {
    store_.SaveSetting(kApp, "Preferences", "Volume", "200");
    ADD_FAILURE() << "a failed write was reported as success";
  } catch (const VbError& e) {
    EXPECT_EQ(e.number(), 75);
  }
  ::chmod(QFile::encodeName(tmp_.path()).constData(), 0700);
  // After the folder mode is restored, the value from before the failed save must still be
  // returned.
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "Volume"), "100");
}

TEST_F(IniStore, UnwritableFolderRaises) {
  // A regular file where the configuration folder should be: no permission bits involved.
  QTemporaryDir other;
  // A regular file stands where XDG_CONFIG_HOME points, so creating the configuration folder or
  // the file inside it cannot succeed whatever the permissions.
  const QString blocker = other.path() + "/notadir";
  { std::ofstream(blocker.toStdString()) << "x"; }
  qputenv("XDG_CONFIG_HOME", blocker.toUtf8());
  EXPECT_THROW(store_.SaveSetting(kApp, "Preferences", "Volume", "1"), VbError);
  // The failed save must not leave its value in what later reads return.
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "Volume"), "");
}

TEST_F(IniStore, StaleEmptyLockFileDoesNotStallAWrite) {
  store_.SaveSetting(kApp, "Preferences", "Volume", "1");
  { std::ofstream((File() + ".lock").toStdString()); }
  // Age the leftover as if its writer had been killed a while ago.
  const auto old = QDateTime::currentDateTime().addSecs(-60);
  // The lock file is opened only so that its modification time can be set 60 s back, making it
  // look like one left by a killed writer.
  QFile lock(File() + ".lock");
  ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
  lock.setFileTime(old, QFileDevice::FileModificationTime);
  lock.close();
  // The save is timed: a store that waited out the empty lock file would pass the value check but
  // break the 10 s bound.
  const auto t0 = std::chrono::steady_clock::now();
  store_.SaveSetting(kApp, "Preferences", "Volume", "2");
  const auto waited = std::chrono::steady_clock::now() - t0;
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "Volume"), "2");
  // Generous bound: a stall is ~30 s, a normal write a few milliseconds.
  EXPECT_LT(waited, std::chrono::seconds(10));
}

TEST_F(IniStore, WritesThroughALinkToAFileOfTheUsersOwn) {
  QTemporaryDir dotfiles;
  const std::string target = dotfiles.path().toStdString() + "/varnok.ini";
  { std::ofstream(target) << "[Preferences]\nVolume=100\n"; }
  ::chmod(target.c_str(), 0644);
  // The settings path becomes a link into another folder. The write must go to the target, leaving
  // the link in place rather than putting a new file in its stead.
  ASSERT_EQ(::symlink(target.c_str(), Path().c_str()), 0);
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "Volume"), "100");
  store_.SaveSetting(kApp, "Preferences", "Volume", "200");
  EXPECT_EQ(LinkTarget(Path()), target) << "the link itself was replaced";
  std::ifstream in(target);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "[Preferences]\nVolume=200\n");
  // The target was created as 0644; after the write its mode must be 0600.
  EXPECT_EQ(NodeAt(target).mode & 0777, 0600u);
}

// Anything but a writable regular file of the user's own is refused with error 75 and left
// exactly as it was, whether the settings path is the thing itself or a link to it; a FIFO never
// blocks. Root may write through file modes, so a read-only file is refused by its mode alone.
TEST_F(IniStore, RefusesEveryOtherKindOfFileAndLeavesItAlone) {
  // One kind of node the store must refuse to write, built by make at a given path.
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    bool readable;  // reading it gives its values (a plain file of another owner)
    // Creating a device node and changing a file's owner need root, so these cases are skipped for
    // other users.
    bool onlyAsRoot;
  };
  const Case cases[] = {
      {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false, false},
      {"device (a copy of the null device)",
       [](const std::string& p) {
         ASSERT_EQ(::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
       },
       false, true},
      {"folder", [](const std::string& p) { ASSERT_EQ(::mkdir(p.c_str(), 0755), 0); }, false,
       false},
      {"file its owner made read-only (mode 0444, in a writable folder)",
       [](const std::string& p) {
         { std::ofstream(p) << "[Preferences]\nVolume=321\n"; }
         // Root may write through mode 0444, so this case passes as root only if the store checks
         // the mode bits itself.
         ASSERT_EQ(::chmod(p.c_str(), 0444), 0);
       },
       true, false},
      {"file of another owner",
       [](const std::string& p) {
         { std::ofstream(p) << "[Preferences]\nVolume=321\n"; }
         ::chmod(p.c_str(), 0644);
         ASSERT_EQ(::chown(p.c_str(), 12345, 12345), 0);
       },
       true, true},
  };
  for (const Case& c : cases) {
    // Without root, the device and other-owner cases are skipped.
    if (c.onlyAsRoot && ::geteuid() != 0) continue;
    for (const bool viaLink : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (viaLink ? " behind a link" : " itself"));
      QTemporaryDir place;
      // With a link, the node is made in a separate temporary folder and the settings path links
      // to it. Without one, the node is made at the settings path itself.
      const std::string target = viaLink ? place.path().toStdString() + "/target" : Path();
      c.make(target);
      if (viaLink) {
        ASSERT_EQ(::symlink(target.c_str(), Path().c_str()), 0);
      }
      // The snapshot is of the target node, not the link, so the later comparison sees any change
      // to the thing itself.
      const Node before = NodeAt(target);
      // The child and its 10 s limit turn a FIFO open that blocks into -1 rather than a hung test.
      // The save must refuse with 75.
      EXPECT_EQ(InChild(10, [&] { store_.SaveSetting(kApp, "Preferences", "Volume", "9"); }), 75);
      // Plain files of another owner must still read as 321 (exit 0). Every other kind must refuse
      // reading with 75 too.
      EXPECT_EQ(InChild(10,
                        [&] {
                          if (store_.GetSetting(kApp, "Preferences", "Volume") != "321") {
                            throw std::runtime_error("not read");
                          }
                        }),
                c.readable ? 0 : 75);
      EXPECT_TRUE(NodeAt(target) == before) << "the file was changed";
      // The link must still point at the same target after both calls.
      if (viaLink) {
        EXPECT_EQ(LinkTarget(Path()), target);
        ::unlink(Path().c_str());
      }
      ::unlink(target.c_str());
      ::rmdir(target.c_str());
    }
  }
}

// The link's target is a missing file in an existing folder, so following the link on write would
// create it there.
TEST_F(IniStore, ALinkToNothingReadsEmptyAndIsNotFollowedOnWrite) {
  const std::string target = Dir() + "/missing.ini";  // in a folder that exists
  ASSERT_EQ(::symlink(target.c_str(), Path().c_str()), 0);
  // Reading through a dangling link gives an empty value, not an error.
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "Volume"), "");
  EXPECT_EQ(InChild(10, [&] { store_.SaveSetting(kApp, "Preferences", "Volume", "9"); }), 75);
  // The refused write must not have created the target.
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(target)));
  EXPECT_EQ(LinkTarget(Path()), target);
}

TEST_F(IniStore, ALockThatCannotBeTakenEndsTheWaitWithError75) {
  store_.SaveSetting(kApp, "Preferences", "Volume", "1");
  const std::string lock = Path() + ".lock";
  // A folder at the lock file's path cannot be used as a lock file, so every save must give up
  // waiting.
  ASSERT_EQ(::mkdir(lock.c_str(), 0755), 0);
  // The second round makes the folder an hour old, so the store's handling of stale locks must not
  // remove a folder either.
  for (const bool aged : {false, true}) {
    SCOPED_TRACE(aged ? "an old lock folder" : "a new lock folder");
    if (aged) {
      const struct timespec old[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
      ::utimensat(AT_FDCWD, lock.c_str(), old, 0);
    }
    // The 15 s child limit separates a wait that ends with 75 from one that never ends (-1).
    EXPECT_EQ(InChild(15, [&] { store_.SaveSetting(kApp, "Preferences", "Volume", "2"); }), 75);
    // The lock folder must still be there after the failed save.
    EXPECT_TRUE(QFileInfo(QString::fromStdString(lock)).isDir());
  }
  ::rmdir(lock.c_str());
  // A new store reads the file from disk, showing that neither refused save changed Volume.
  IniSettingsStore fresh;
  EXPECT_EQ(fresh.GetSetting(kApp, "Preferences", "Volume"), "1");
}

TEST_F(IniStore, AnOversizedFileIsNotASettingsFile) {
  {
    std::ofstream f(Path());
    f << "[Preferences]\nVolume=1\nPath=/data/\n";
    const std::string filler(1000, ';');
    // 1100 lines of 1001 bytes each add 1,101,100 bytes after the short header.
    for (int i = 0; i < 1100; ++i) f << filler << "\n";  // just over a mebibyte
  }
  const Node before = NodeAt(Path());
  // The read is refused as well, not just the save.
  EXPECT_EQ(InChild(10, [&] { store_.GetSetting(kApp, "Preferences", "Path"); }), 75);
  EXPECT_EQ(InChild(10, [&] { store_.SaveSetting(kApp, "Preferences", "Volume", "2"); }), 75);
  EXPECT_TRUE(NodeAt(Path()) == before);
  // A file just under the limit is read normally.
  ASSERT_EQ(::truncate(Path().c_str(), static_cast<off_t>(kMaxSettingsFileBytes)), 0);
  // Truncation keeps the header at the start, so a file of exactly kMaxSettingsFileBytes must
  // still be read in full.
  EXPECT_EQ(InChild(10,
                    [&] {
                      if (store_.GetSetting(kApp, "Preferences", "Path") != "/data/") {
                        throw std::runtime_error("not read");
                      }
                    }),
            0);
}

TEST_F(IniStore, ReadsTheFileOnceAndKeepsOtherWritersValuesOnSave) {
  { std::ofstream(Path()) << "[Preferences]\nVolume=1\n"; }
  // This first read loads the text that this store keeps using for later reads.
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "Volume"), "1");
  // A later change on disk is not seen by reads: the process works from the text it read.
  { std::ofstream(Path()) << "[Preferences]\nVolume=5\nThunder=0\n"; }
  // The file now holds Volume=5, but the store still answers from the text it read first.
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "Volume"), "1");
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "Thunder"), "");
  // A save starts from what another writer left, changing only its own values.
  store_.SaveSetting(kApp, "Preferences", "Volume", "7");
  // The save re-reads the file, keeps Thunder from the other writer and replaces Volume in place.
  EXPECT_EQ(Contents(), "[Preferences]\nVolume=7\nThunder=0\n");
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "Thunder"), "0");
}

TEST_F(IniStore, SeveralValuesGoInOneCommit) {
  store_.SaveSettings(kApp, "Preferences", kElevenValues);
  // A new store reads from disk, so every value must already have been written by the single
  // SaveSettings call.
  IniSettingsStore fresh;
  for (const auto& [key, value] : kElevenValues) {
    EXPECT_EQ(fresh.GetSetting(kApp, "Preferences", key), value) << key;
  }
  // The 33 bytes are "[Preferences]\n" (14), "Path=/data/\n" (12) and "Volume=" (7): the values
  // are written in the order given.
  EXPECT_EQ(Contents().substr(0, 33), "[Preferences]\nPath=/data/\nVolume=");
}

TEST_F(IniStore, AFailedFirstWriteLeavesNoFile) {
  // The file-size limit makes the write fail part-way, as a full disk would, even for root.
  const std::string longPath(600, 'p');
  EXPECT_EQ(
      InChild(10,
              [&] {
                // Ignoring SIGXFSZ makes the oversized write fail with an error instead of killing
                // the child, so the store gets to raise 75.
                std::signal(SIGXFSZ, SIG_IGN);
                const struct rlimit small = {300, 300};
                ::setrlimit(RLIMIT_FSIZE, &small);
                store_.SaveSettings(kApp, "Preferences", {{"Path", longPath}, {"Volume", "4000"}});
              }),
      75);
  // Neither the settings file nor a temporary file may remain.
  EXPECT_FALSE(QFileInfo::exists(File())) << "a failed write left a file behind";
  // Only lock files may remain in the folder.
  const QStringList left = QDir(tmp_.path()).entryList(QDir::Files | QDir::Hidden);
  for (const QString& name : left) {
    EXPECT_TRUE(name.endsWith(".lock")) << "left behind: " << name.toStdString();
  }
}

// A killed write leaves its temporary file behind; the next write removes such leftovers of the
// settings file's own, and nothing that a live writer holds or that is not one of them.
TEST_F(IniStore, AWriteRemovesTheStaleTempFilesOfKilledWritesAndNoFileOfTheUsers) {
  store_.SaveSetting(kApp, "Preferences", "Volume", "1");
  // Names made from this prefix plus six letters or digits are the shape of the store's own
  // temporary files.
  const std::string temp = Dir() + "/." + kApp + ".ini.partial-save-";
  // This prefix gives names that share the settings file's prefix but lack the partial-save part,
  // so they stand for files of the user's.
  const std::string mine = Dir() + "/." + kApp + ".ini.";
  // Setting aged puts the file's times 60 s in the past; unaged files keep the current time.
  const auto make = [](const std::string& path, bool aged) {
    { std::ofstream(path) << "[Preferences]\nVolume=9"; }
    if (aged) {
      const struct timespec old[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 0}};
      ::utimensat(AT_FDCWD, path.c_str(), old, 0);
    }
  };
  struct Case {
    const char* what;
    std::string path;
    bool aged;
    bool removed;
  };
  // Only the first two entries are to be removed. Each other entry differs in one respect: it is
  // locked, too new, has seven characters, belongs to another file, or lacks the partial-save
  // part.
  const Case cases[] = {
      {"left by a killed write", temp + "aB3xZ9", true, true},
      {"another left by a killed write", temp + "000000", true, true},
      {"held by a live writer", temp + "Live01", true, false},
      {"just made by a live writer, not yet held", temp + "New001", false, false},
      {"not of the temporary pattern", temp + "aB3xZ9q", true, false},
      {"another file's temporary file", Dir() + "/.other.ini.partial-save-aB3xZ9", true, false},
      {"the user's backup", mine + "backup", true, false},
      {"the user's file of six letters and digits", mine + "aB3xZ9", true, false},
  };
  for (const Case& c : cases) make(c.path, c.aged);
  // The exclusive flock on Live01 stands for a writer that is still running.
  const int held = ::open(cases[2].path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  // A link under the pattern is never followed nor removed.
  const std::string linked = Dir() + "/mine.txt";
  make(linked, true);
  // This link's name fits the temporary pattern, but it points at a file of the user's.
  ASSERT_EQ(::symlink(linked.c_str(), (temp + "Link01").c_str()), 0);

  // This save is what removes the leftovers.
  store_.SaveSetting(kApp, "Preferences", "Volume", "2");
  for (const Case& c : cases) {
    EXPECT_EQ(QFileInfo::exists(QString::fromStdString(c.path)), !c.removed) << c.what;
  }
  EXPECT_TRUE(QFileInfo(QString::fromStdString(temp + "Link01")).isSymLink());
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(linked)));
  EXPECT_EQ(store_.GetSetting(kApp, "Preferences", "Volume"), "2");
  ::close(held);
}

TEST_F(IniStore, AWriterKilledAtAnyMomentLeavesNoneOrAllOfItsValues) {
  // The fixed seed makes the kill delays the same on every run.
  std::mt19937 rng(7);
  for (int round = 0; round < 30; ++round) {
    // The child saves all eleven values in an endless loop until the parent kills it.
    const pid_t pid = ::fork();
    if (pid == 0) {
      IniSettingsStore store;
      for (int i = 0;; ++i) {
        auto values = kElevenValues;
        // Only Volume changes from save to save, so every other key has a single expected value.
        values[1].second = std::to_string(i);
        store.SaveSettings(kApp, "Preferences", values);
      }
    }
    // The kill comes after a random 0–20 ms, landing anywhere in a save.
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    // A child killed before its first save finished leaves no file, and that counts as "none of
    // its values".
    if (!QFileInfo::exists(File())) continue;
    IniSettingsStore fresh;
    for (const auto& [key, value] : kElevenValues) {
      // The counter reached is unknown, so Volume is only checked to be present.
      if (key == "Volume") {
        EXPECT_NE(fresh.GetSetting(kApp, "Preferences", key), "") << "round " << round;
      } else {
        // An exact match for every other key shows that the save was not torn.
        EXPECT_EQ(fresh.GetSetting(kApp, "Preferences", key), value) << "round " << round;
      }
    }
  }
  // The temporary files the killed writers left, whatever their name, go with the next save once
  // they have aged; the lock file a killed writer left blocks no one.
  const QString leftover = "." + QString::fromStdString(kApp) + ".ini.";
  const auto leftovers = [&] {
    return QDir(tmp_.path()).entryList({leftover + "*"}, QDir::Files | QDir::Hidden);
  };
  // The leftovers and the lock file are aged 60 s so the store treats them as stale.
  for (const QString& entry : leftovers() + QStringList{QFileInfo(File()).fileName() + ".lock"}) {
    const struct timespec old[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 0}};
    ::utimensat(AT_FDCWD, (Dir() + "/" + entry.toStdString()).c_str(), old, 0);
  }
  store_.SaveSetting(kApp, "Preferences", "Volume", "3");
  // After the save, no file with the prefix may remain.
  EXPECT_EQ(leftovers(), QStringList());
}

}  // namespace
}  // namespace varnok
