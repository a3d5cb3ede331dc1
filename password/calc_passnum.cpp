#include "password/calc_passnum.h"

#include <QList>

#include "common/run_state.h"
#include "platform/numeric.h"

namespace varnok {

namespace {

// Code page 1252 at 0x80..0x9F; the rest of 0xA0..0xFF matches Unicode. 0 marks a hole.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

int AnsiCode(char32_t ch) {
  if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<int>(ch);
  for (int i = 0; i < 32; ++i) {
    if (kCp1252High[i] != 0 && kCp1252High[i] == ch) return 0x80 + i;
  }
  return '?';
}

int32_t CalcPassnum(const QString& text) {
  TheRun().LastProcCalled = "CalcPassnum";
  int32_t sum = 0;
  int position = 0;
  // Whole characters, so a character outside the basic plane is one "?" and not two.
  for (char32_t ch : text.toUcs4()) {
    ++position;
    const double code = AnsiCode(ch);
    sum = ToInt32(static_cast<double>(sum) + code * code * position);
  }
  return sum;
}

}  // namespace varnok
