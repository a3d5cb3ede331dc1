#include "platform/numeric.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/errors.h"

namespace varnok {

double RoundHalfEven(double v) {
  if (!std::isfinite(v)) return v;
  return std::nearbyint(v);  // the default floating-point rounding mode is to nearest, ties to even
}

namespace {
template <typename T>
T ToInt(double v) {
  const double r = RoundHalfEven(v);
  if (!std::isfinite(r) || r < static_cast<double>(std::numeric_limits<T>::min()) ||
      r > static_cast<double>(std::numeric_limits<T>::max())) {
    RaiseError(kErrOverflow);
  }
  return static_cast<T>(r);
}
}  // namespace

int16_t ToInt16(double v) {
  return ToInt<int16_t>(v);
}
int32_t ToInt32(double v) {
  return ToInt<int32_t>(v);
}

double LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() &&
         (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) {
    ++i;
  }
  // Take the longest prefix that forms a decimal number; strtod alone would also accept hex,
  // "inf" and "nan", which a stored value must not turn into.
  size_t j = i;
  if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
  size_t digits = 0;
  while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j, ++digits;
  if (j < text.size() && text[j] == '.') {
    ++j;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j, ++digits;
  }
  if (digits == 0) return 0.0;
  if (j < text.size() && (text[j] == 'e' || text[j] == 'E')) {
    size_t k = j + 1;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    size_t expDigits = 0;
    while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) ++k, ++expDigits;
    if (expDigits > 0) j = k;
  }
  const std::string number(text.substr(i, j - i));
  return std::strtod(number.c_str(), nullptr);
}

}  // namespace varnok
