// The program's numeric conventions, kept in one place:
// - every conversion from a floating-point value to an integer rounds to nearest, halves to even;
// - a conversion whose result does not fit its integer width raises error 6 (overflow);
// - a stored or typed number is read as the number its text begins with.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnok {

// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Returned as a double so the
// caller chooses the width.
double RoundHalfEven(double v);

// Round-half-even into 16 or 32 bits; raises error 6 when out of range or not a number.
int16_t ToInt16(double v);
int32_t ToInt32(double v);

// The number the text begins with: leading blanks (spaces, tabs, line breaks) are skipped, an
// optional sign, digits, an optional fraction and exponent. Text that does not start with a
// number gives 0.
double LeadingNumber(std::string_view text);

}  // namespace varnok
