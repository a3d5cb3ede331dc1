#include "password/calc_passnum.h"

#include "common/run_state.h"
#include "platform/numeric.h"

namespace varnok {

namespace {

// Code page 1252 at 0x80..0x9F; the rest of 0xA0..0xFF matches Unicode. 0 marks a hole.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The characters of a UTF-8 text; a byte that starts no valid sequence is a character of its
// own that the code page lacks.
std::u32string Characters(const std::string& utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int extra = lead < 0x80         ? 0
                      : (lead >> 5) == 6  ? 1
                      : (lead >> 4) == 14 ? 2
                      : (lead >> 3) == 30 ? 3
                                          : -1;
    char32_t ch = extra == 0   ? lead
                  : extra == 1 ? lead & 0x1F
                  : extra == 2 ? lead & 0x0F
                               : lead & 0x07;
    bool valid = extra >= 0 && i + static_cast<size_t>(extra) < utf8.size();
    for (int k = 1; valid && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
      valid = (next & 0xC0) == 0x80;
      ch = (ch << 6) | (next & 0x3F);
    }
    if (!valid) {
      out += U'\xFFFD';
      ++i;
      continue;
    }
    out += ch;
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

}  // namespace

int AnsiCode(char32_t ch) {
  if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<int>(ch);
  for (int i = 0; i < 32; ++i) {
    if (kCp1252High[i] != 0 && kCp1252High[i] == ch) return 0x80 + i;
  }
  return '?';
}

int32_t CalcPassnum(const std::string& text) {
  TheRun().LastProcCalled = "CalcPassnum";
  int32_t sum = 0;
  int position = 0;
  // Whole characters, so a character outside the basic plane is one "?" and not two.
  for (char32_t ch : Characters(text)) {
    ++position;
    const double code = AnsiCode(ch);
    sum = ToInt32(static_cast<double>(sum) + code * code * position);
  }
  return sum;
}

}  // namespace varnok
