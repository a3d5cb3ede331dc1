#include "password/calc_passnum.h"

#include <gtest/gtest.h>

#include <string>

#include "common/run_state.h"
#include "platform/errors.h"

namespace varnok {
namespace {

TEST(CalcPassnum, Examples) {
  const struct {
    std::string text;  // UTF-8
    int32_t expected;
  } cases[] = {
      {"", 0},
      {"A", 4225},
      {"AB", 12937},
      {"BA", 12806},
      {"a", 97 * 97},  // case sensitive
      {[] {
         std::string s;
         for (int i = 0; i < 20; ++i) s += "\xc3\xbf";  // U+00FF
         return s;
       }(),
       13655250},                                      // the largest a 20-character field can give
      {"\xc3\xa9", 233 * 233},                         // Latin-1 part of the code page
      {"\xe2\x82\xac", 128 * 128},                     // the euro sign is 0x80 in the code page
      {"\xce\xa9", 63 * 63},                           // not in the code page: "?"
      {"\xf0\x9f\x98\x80x", 63 * 63 + 120 * 120 * 2},  // one character, not two
      {"\t\x01", 9 * 9 + 1 * 1 * 2},                   // control characters count too
      {"\xff"
       "A",
       63 * 63 + 65 * 65 * 2},  // a stray byte is one unknown character
      {"\xc3", 63 * 63},        // and so is a cut-off one
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CalcPassnum(c.text), c.expected) << c.text;
  }
  EXPECT_EQ(TheRun().LastProcCalled, "CalcPassnum");
}

TEST(CalcPassnum, SumOutside32BitsIsAnOverflowError) {
  try {
    std::string text;
    for (int i = 0; i < 400; ++i) text += "\xc3\xbf";
    CalcPassnum(text);
    FAIL() << "no error";
  } catch (const VbError& e) {
    EXPECT_EQ(e.number(), kErrOverflow);
  }
}

}  // namespace
}  // namespace varnok
