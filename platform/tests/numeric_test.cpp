/*
 * Checks the numeric helpers. RoundHalfEven sends exact halves to the even neighbour. ToInt16 and
 * ToInt32 round the same way and throw an overflow VbError outside their range. LeadingNumber
 * reads the number a text starts with, and error numbers map to their standard message texts.
 */
#include "platform/numeric.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace varnok {
namespace {

TEST(RoundHalfEven, TiesGoToEven) {
  // 2.4999 and 2.5001 show that only exact ties go to even, while 361.25 is no tie and rounds
  // down. -0.5 gives -0, which compares equal to 0.
  const struct {
    double in, out;
  } cases[] = {{0.5, 0},   {1.5, 2},      {2.5, 2},   {3.5, 4},    {-0.5, -0},  {-1.5, -2},
               {-2.5, -2}, {361.25, 361}, {42.5, 42}, {2.4999, 2}, {2.5001, 3}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

TEST(IntegerConversion, InRangeRoundsOutOfRangeOverflows) {
  EXPECT_EQ(ToInt16(32767.4), 32767);
  EXPECT_EQ(ToInt16(-32768.5), -32768);  // ties to even stays in range
  EXPECT_EQ(ToInt32(2147483647.0), 2147483647);
  // 32767.5 is a tie whose even neighbour 32768 lies one past the 16-bit range, so it overflows
  // even though it is below 32768. NaN has no integer at all.
  for (double bad : {32767.5, -32769.0, 1e300, std::numeric_limits<double>::quiet_NaN()}) {
    try {
      ToInt16(bad);
      ADD_FAILURE() << "no overflow for " << bad;
    } catch (const VbError& e) {
      EXPECT_EQ(e.number(), kErrOverflow);
    }
  }
  EXPECT_THROW(ToInt32(2147483648.0), VbError);
  EXPECT_THROW(ToInt32(-2147483649.0), VbError);
}

TEST(LeadingNumber, ReadsTheNumberTheTextStartsWith) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},         {"abc", 0},     {"  42", 42},
      {"\t-20", -20},  {"4000", 4000}, {"12abc", 12},
      {"3.75", 3.75},  {"-", 0},       {".5", 0.5},
      {"1e3", 1000},   {"1e", 1},      {"0x10", 0},
      {"inf", 0},      {"nan", 0},     {"+7", 7},
      {"  \n 9 9", 9}, {"2.5.1", 2.5}, {"99999999999", 99999999999.0},
  };
  // Reading stops at the first character that cannot continue a decimal number: "1e" gives 1,
  // "0x10" gives 0 and "2.5.1" gives 2.5. Leading blanks, tabs and newlines are skipped, and "inf"
  // and "nan" count as no number.
  for (const auto& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << "'" << c.text << "'";
}

// Both component error numbers are negative 32-bit values that share the generic "Automation
// error" text. A VbError's what() is the standard text for its number, not the text passed to it.
TEST(ErrorDescription, StandardTextsAndGenericComponentWording) {
  EXPECT_EQ(ErrorDescription(6), "Overflow");
  EXPECT_EQ(ErrorDescription(53), "File not found");
  EXPECT_EQ(ErrorDescription(5), "Invalid procedure call or argument");
  EXPECT_EQ(ErrorDescription(kDdErrSurfaceLost), "Automation error");
  EXPECT_EQ(ErrorDescription(kDsErrNoDriver), ErrorDescription(kDdErrGeneric));
  EXPECT_EQ(kDdErrSurfaceLost, -2005532222);
  EXPECT_EQ(kDsErrNoDriver, -2005401480);
  VbError e(53, "x");
  EXPECT_EQ(e.number(), 53);
  EXPECT_STREQ(e.what(), "File not found");
}

}  // namespace
}  // namespace varnok
