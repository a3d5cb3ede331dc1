// Qt's keys as the Windows key codes the program's key rules are written in.
#include "platform/qt/key_codes.h"

#include <gtest/gtest.h>

#include <Qt>

namespace varnok {
namespace {

TEST(KeyCodes, QtKeysMapToWindowsCodes) {
  EXPECT_EQ(VirtualKeyFromQt(Qt::Key_Asterisk, true), 106);
  EXPECT_EQ(VirtualKeyFromQt(Qt::Key_Plus, true), 107);
  EXPECT_EQ(VirtualKeyFromQt(Qt::Key_Minus, true), 109);
  EXPECT_EQ(VirtualKeyFromQt(Qt::Key_5, true), 101);
  EXPECT_EQ(VirtualKeyFromQt(Qt::Key_5, false), '5');
  EXPECT_EQ(VirtualKeyFromQt(Qt::Key_Q, false), 'Q');
  EXPECT_EQ(VirtualKeyFromQt(Qt::Key_Escape, false), 27);
  EXPECT_EQ(VirtualKeyFromQt(Qt::Key_F1, false), 112);
  for (int key : {Qt::Key_Asterisk, Qt::Key_Plus, Qt::Key_Minus}) {
    const int16_t vk = VirtualKeyFromQt(key, false);
    EXPECT_TRUE(vk != 106 && vk != 107 && vk != 109) << key;
  }
  // The main keyboard's keys the saver's tests use for them.
  EXPECT_EQ(VirtualKeyFromQt(Qt::Key_Minus, false), 189);
  EXPECT_EQ(VirtualKeyFromQt(Qt::Key_Plus, false), 187);
  EXPECT_EQ(VirtualKeyFromQt(Qt::Key_Asterisk, false), '8');
}

}  // namespace
}  // namespace varnok
