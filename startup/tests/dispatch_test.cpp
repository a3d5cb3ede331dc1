/*
 * Table tests of the three command-line parsers: which mode a line selects, the preview parent
 * number and the setup owner window. Each row pairs an input line with the expected result, and
 * the loop streams the line into the failure message so a failing row can be found.
 */
#include <gtest/gtest.h>

#include "startup/main_dispatch.h"

namespace varnok {
namespace {

// A switch counts anywhere, even inside a word ("x/sy"), in either case, and needs its slash ("c s
// p" gives None); with several switches Saver beats Preview ("/p 123 /s") and Setup beats Saver
// ("/s /c").
TEST(ParseMode, SwitchesAnywhereAnyCaseInPriorityOrder) {
  const struct {
    const char* line;
    Mode mode;
  } cases[] = {
      {"", Mode::None},           {"/x", Mode::None},       {"/s", Mode::Saver},
      {"/S", Mode::Saver},        {"-s /S", Mode::Saver},   {"/c", Mode::Setup},
      {"/c:1234", Mode::Setup},   {"/C:1234", Mode::Setup}, {"/p 123", Mode::Preview},
      {"/p 123 /s", Mode::Saver}, {"/s /c", Mode::Setup},   {"x/sy", Mode::Saver},
      {"/P", Mode::Preview},      {"c s p", Mode::None},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseMode(c.line), c.mode) << "'" << c.line << "'";
}

// The number is read from the third character on, after spaces and at most one colon ("/p::88"
// gives 0); halves round to even (12.5 to 12, 13.5 to 14), hex up to 32 bits wraps into int32, and
// larger values give 0.
TEST(ParsePreviewParent, NumberAfterTheFirstTwoCharacters) {
  const struct {
    const char* line;
    int32_t parent;
  } cases[] = {
      {"/p", 0},
      {"/p 123", 123},
      {"/p    4567", 4567},
      {"/p:88", 88},  // Windows' other spelling
      {"/P:0x10", 16},
      {"/p::88", 0},
      {"/p: 88", 88},
      {"/P 0x10", 16},
      {"/p 12abc", 12},
      {"/p -5", -5},
      {"/p 99999999999", 0},
      {"/p 2147483647", 2147483647},
      {"/p 12.5", 12},
      {"/p 13.5", 14},
      {"/p 0x1A2b", 0x1A2B},
      {"/p 0X10", 16},
      {"/p 0x", 0},
      {"/p 0xzz", 0},
      {"/p 0x7fffffff", 0x7fffffff},
      {"/p 0x80000001", static_cast<int32_t>(0x80000001u)},
      {"/p 0x123456789", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ParsePreviewParent(c.line), c.parent) << c.line;
}

// Only decimal digits straight after "/c:" count, stopping at the first non-digit; a space, a
// minus sign or any value above 4294967295 gives 0 instead of wrapping.
TEST(ParseSetupOwner, DecimalWindowAfterCColon) {
  const struct {
    const char* line;
    uint32_t owner;
  } cases[] = {
      {"/c", 0},
      {"/c:", 0},
      {"/c:1234", 1234},
      {"/C:1234", 1234},
      {"x /c:65570 y", 65570},
      {"/c:12ab", 12},
      {"/c 1234", 0},
      {"/s /c:77", 77},
      {"/x:5 /c:6", 6},
      {"/c:4294967295", 4294967295u},
      {"/c:4294967296", 0},
      {"/c:99999999999999999999", 0},
      {"/c:-5", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseSetupOwner(c.line), c.owner) << c.line;
}

}  // namespace
}  // namespace varnok
