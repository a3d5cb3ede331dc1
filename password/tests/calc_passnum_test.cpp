#include "password/calc_passnum.h"

#include <gtest/gtest.h>

#include "common/run_state.h"
#include "platform/errors.h"

namespace varnok {
namespace {

TEST(CalcPassnum, Examples) {
  const struct {
    QString text;
    int32_t expected;
  } cases[] = {
      {QString(), 0},
      {QStringLiteral("A"), 4225},
      {QStringLiteral("AB"), 12937},
      {QStringLiteral("BA"), 12806},
      {QStringLiteral("a"), 97 * 97},        // case sensitive
      {QString(20, QChar(0xFF)), 13655250},  // the largest a 20-character field can give
      {QString(QChar(0xE9)), 233 * 233},     // Latin-1 part of the code page
      {QString(QChar(0x20AC)), 128 * 128},   // the euro sign is 0x80 in the code page
      {QString(QChar(0x03A9)), 63 * 63},     // not in the code page: "?"
      {QString::fromUcs4(U"\U0001F600x"), 63 * 63 + 120 * 120 * 2},  // one character, not two
      {QStringLiteral("\t\x01"), 9 * 9 + 1 * 1 * 2},                 // control characters count too
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CalcPassnum(c.text), c.expected) << c.text.toStdString();
  }
  EXPECT_EQ(TheRun().LastProcCalled, "CalcPassnum");
}

TEST(CalcPassnum, SumOutside32BitsIsAnOverflowError) {
  try {
    CalcPassnum(QString(400, QChar(0xFF)));
    FAIL() << "no error";
  } catch (const VbError& e) {
    EXPECT_EQ(e.number(), kErrOverflow);
  }
}

}  // namespace
}  // namespace varnok
