#include "platform/store/run_only_store.h"

#include <gtest/gtest.h>

#include "platform/testing/fake_platform.h"

namespace varnok {
namespace {

TEST(RunOnlyStore, OverridesWinWritesStayInMemoryAndTheStoreIsNeverWritten) {
  MemoryStore stored;
  stored.SaveSetting("A", "S", "Volume", "1000");
  stored.SaveSetting("A", "S", "SceneMinutes", "10");
  stored.writes.clear();

  RunOnlyStore run(stored);
  run.Override("Volume", "250");
  EXPECT_EQ(run.GetSetting("A", "S", "Volume"), "250");
  EXPECT_EQ(run.GetSetting("A", "S", "SceneMinutes"), "10");  // not overridden: stored value
  EXPECT_EQ(run.GetSetting("A", "S", "Path"), "");

  // A first run writes its defaults and reads them back; the volume keys write the volume.
  run.SaveSetting("A", "S", "Path", "/data/");
  run.SaveSetting("A", "S", "Volume", "3000");
  run.SaveSetting("A", "S", "SceneMinutes", "5");
  EXPECT_EQ(run.GetSetting("A", "S", "Path"), "/data/");
  EXPECT_EQ(run.GetSetting("A", "S", "SceneMinutes"), "5");
  EXPECT_EQ(run.GetSetting("A", "S", "Volume"), "250");  // the override still holds

  EXPECT_TRUE(stored.writes.empty());
  EXPECT_EQ(stored.GetSetting("A", "S", "Volume"), "1000");
  EXPECT_EQ(stored.GetSetting("A", "S", "Path"), "");
}

}  // namespace
}  // namespace varnok
