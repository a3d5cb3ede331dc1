#include "platform/system_calls.h"

#include <gtest/gtest.h>

#include "platform/testing/fake_platform.h"

namespace varnok {
namespace {

TEST(ShowCursor, DisplayCountSemantics) {
  FakePlatform fp;
  EXPECT_EQ(CursorCount(), 0);
  EXPECT_EQ(ShowCursor(false), -1);
  EXPECT_FALSE(fp.cursor.visible);
  EXPECT_EQ(ShowCursor(false), -2);
  EXPECT_EQ(ShowCursor(true), -1);
  EXPECT_FALSE(fp.cursor.visible);
  EXPECT_EQ(ShowCursor(true), 0);
  EXPECT_TRUE(fp.cursor.visible);
  EXPECT_EQ(ShowCursor(true), 1);
  EXPECT_TRUE(fp.cursor.visible);
}

// A wiring that forgets a service is refused by name when it is installed, not found later when
// a user first reaches the service.
TEST(InstallServices, AWiringWithAServiceLeftOutIsRefusedByName) {
  FakePlatform fp;
  Services wired = Sys();
  EXPECT_EQ(MissingServices(wired), std::vector<std::string>());
  wired.viewer = nullptr;
  wired.boxes = nullptr;
  EXPECT_EQ(MissingServices(wired), (std::vector<std::string>{"boxes", "viewer"}));
#ifndef _WIN32  // death tests start the test program again, which Wine makes slow
  EXPECT_EXIT(InstallServices(wired), ::testing::ExitedWithCode(70),
              "services left unset by the wiring: boxes viewer");
#endif
}

TEST(MsgBox, WritesTitleAndEveryLineToStandardError) {
  FakePlatform fp;
  testing::internal::CaptureStderr();
  MsgBox("first\rsecond\r\rlast", kMbIconError | kMbSystemModal, "The Title");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "The Title:\n  first\n  second\n  \n  last\n");
  ASSERT_EQ(fp.boxes.shown.size(), 1u);
  EXPECT_EQ(fp.boxes.shown[0].flags, 0x1010);
}

TEST(FakeWindows, AnOpenBoxIsFoundByItsCaption) {
  FakePlatform fp;
  bool seen = false;
  fp.boxes.whileOpen = [&](const ShownBox&) { seen = fp.windows.Exists("T"); };
  MsgBox("x", 0, "T");
  EXPECT_TRUE(seen);
  EXPECT_FALSE(fp.windows.Exists("T"));
}

}  // namespace
}  // namespace varnok
