// Bitmap files of every kind the reader takes, made in memory for tests.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace varnok::testing {

struct BmpKind {
  const char* name;
  int bpp;
  uint32_t headerSize;  // 40, 52, 56, 108 or 124
  bool bitfields;
  std::array<uint32_t, 4> masks;  // red, green, blue, alpha; written where the header has room
  uint32_t coloursUsed;           // 0: a full palette for 1, 4 and 8 bits
  uint32_t gap;                   // bytes between the palette or masks and the pixels
};

// A `width` x `height` bitmap of `kind` with random pixels, padding and palette drawn from
// `seed` (palette indices stay inside the palette). The same kind, size and seed give the same
// palette and pixels whatever the header size.
std::string MakeTestBitmap(const BmpKind& kind, int width, int height, bool topDown, uint32_t seed);

void Put16(std::string& b, size_t at, uint16_t v);
void Put32(std::string& b, size_t at, uint32_t v);

}  // namespace varnok::testing
