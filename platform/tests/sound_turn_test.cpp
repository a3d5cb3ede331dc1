#include "platform/sound_turn.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>

namespace varnok {
namespace {

TEST(SoundTurn, TheDaemonsSaverIndexDecides) {
  QTemporaryDir dir;
  const std::string runtime = dir.path().toStdString();
  EXPECT_TRUE(TakeSoundTurn("0", runtime));
  EXPECT_TRUE(TakeSoundTurn("0", runtime));  // the index wins over the lock
  EXPECT_FALSE(TakeSoundTurn("1", runtime));
  EXPECT_FALSE(TakeSoundTurn("3", runtime));
}

TEST(SoundTurn, WithoutAnIndexTheFirstToTakeTheLockPlays) {
  QTemporaryDir dir;
  const std::string runtime = dir.path().toStdString();
  EXPECT_TRUE(TakeSoundTurn(nullptr, runtime));
  EXPECT_FALSE(TakeSoundTurn(nullptr, runtime));
  EXPECT_FALSE(TakeSoundTurn("", runtime));
  EXPECT_FALSE(TakeSoundTurn("x", runtime));  // no usable index: the lock decides
  struct stat st {};
  ASSERT_EQ(stat((runtime + "/varnok-saver-sound.lock").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u);
  // Nowhere to put the lock: nothing to share it with either.
  EXPECT_TRUE(TakeSoundTurn(nullptr, ""));
}

TEST(SoundTurn, RuntimeFolderOnlyWhenItIsTheUsersOwnAndPrivate) {
  QTemporaryDir base;
  const std::string b = base.path().toStdString();
  const unsigned long me = getuid();
  const std::string mine = b + "/" + std::to_string(me);
  EXPECT_EQ(PrivateRuntimeDir("/given", me, b), "/given");
  EXPECT_EQ(PrivateRuntimeDir(nullptr, me, b), "");  // not there
  ASSERT_EQ(mkdir(mine.c_str(), 0700), 0);
  EXPECT_EQ(PrivateRuntimeDir(nullptr, me, b), mine);
  EXPECT_EQ(PrivateRuntimeDir("", me, b), mine);
  chmod(mine.c_str(), 0755);
  EXPECT_EQ(PrivateRuntimeDir(nullptr, me, b), "");  // others may look in
  chmod(mine.c_str(), 0700);
  // A folder named for another user but owned by this one.
  ASSERT_EQ(mkdir((b + "/" + std::to_string(me + 1)).c_str(), 0700), 0);
  EXPECT_EQ(PrivateRuntimeDir(nullptr, me + 1, b), "");
  // A link planted in its place is not followed.
  const std::string other = b + "/" + std::to_string(me + 2);
  ASSERT_EQ(symlink(mine.c_str(), other.c_str()), 0);
  EXPECT_EQ(PrivateRuntimeDir(nullptr, me + 2, b), "");
}

}  // namespace
}  // namespace varnok
