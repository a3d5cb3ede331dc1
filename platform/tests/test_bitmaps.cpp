/*
 * Builds bitmap file bytes in memory for reader tests: a 14-byte file header, an info header of
 * the chosen size, any masks, a palette, a gap and then the pixel rows, all little-endian through
 * Put16 and Put32. Rows, padding, gap and palette are filled from one seeded generator.
 */
#include "platform/tests/test_bitmaps.h"

#include <random>

namespace varnok::testing {

void Put16(std::string& b, size_t at, uint16_t v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8);
}

void Put32(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string MakeTestBitmap(const BmpKind& kind, int width, int height, bool topDown,
                           uint32_t seed) {
  std::mt19937 gen(seed);
  // Above 8 bits there is no palette; otherwise coloursUsed, or the full 1 << bpp when it is 0 (4
  // bits gives 16 entries).
  const uint32_t colours = kind.bpp > 8 ? 0 : kind.coloursUsed ? kind.coloursUsed : 1u << kind.bpp;
  // Only a 40-byte header needs its three bitfield masks placed after it; larger headers hold
  // them.
  const size_t masksAfter = kind.bitfields && kind.headerSize == 40 ? 12 : 0;
  const size_t paletteAt = 14 + kind.headerSize + masksAfter;
  const size_t pixelsAt = paletteAt + 4 * colours + kind.gap;
  // Rows round up to 4 bytes: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes, 3 of them
  // padding.
  const size_t stride = ((static_cast<size_t>(width) * kind.bpp + 31) / 32) * 4;
  std::string b(pixelsAt + stride * height, '\0');

  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<uint32_t>(b.size()));
  Put32(b, 10, static_cast<uint32_t>(pixelsAt));
  Put32(b, 14, kind.headerSize);
  Put32(b, 18, static_cast<uint32_t>(width));
  Put32(b, 22, static_cast<uint32_t>(topDown ? -height : height));
  Put16(b, 26, 1);
  Put16(b, 28, static_cast<uint16_t>(kind.bpp));
  Put32(b, 30, kind.bitfields ? 3 : 0);
  Put32(b, 34, static_cast<uint32_t>(stride * height));
  Put32(b, 38, 2835);
  Put32(b, 42, 2835);
  Put32(b, 46, kind.coloursUsed);
  // The 52-byte header has room for red, green and blue masks; 56 bytes and up also hold alpha.
  const size_t maskCount = kind.headerSize == 40   ? (masksAfter ? 3 : 0)
                           : kind.headerSize == 52 ? 3
                                                   : 4;
  for (size_t i = 0; i < maskCount; ++i) Put32(b, 54 + 4 * i, kind.masks[i]);
  if (kind.headerSize >= 108) Put32(b, 70, 0x73524742);  // 'sRGB'

  // Palette entries with their unused fourth byte set, which a reader must ignore.
  for (uint32_t i = 0; i < colours; ++i) Put32(b, paletteAt + 4 * i, static_cast<uint32_t>(gen()));
  for (size_t i = paletteAt + 4 * colours; i < pixelsAt; ++i) b[i] = static_cast<char>(gen());
  for (int row = 0; row < height; ++row) {
    char* line = b.data() + pixelsAt + stride * row;
    // Padding included: a reader must not show it.
    for (size_t i = 0; i < stride; ++i) line[i] = static_cast<char>(gen());
    // Above 8 bits the random bytes are the pixels; below, each index is rewritten so it stays
    // inside the palette.
    if (kind.bpp > 8) continue;
    const int perByte = 8 / kind.bpp;
    for (int x = 0; x < width; ++x) {
      // The leftmost pixel takes the high bits: at 4 bits x = 0 shifts by 4 and x = 1 by 0.
      const int shift = (perByte - 1 - x % perByte) * kind.bpp;
      auto& byte = reinterpret_cast<unsigned char&>(line[x / perByte]);
      const unsigned index = gen() % colours;
      byte =
          static_cast<unsigned char>((byte & ~(((1u << kind.bpp) - 1) << shift)) | index << shift);
    }
  }
  return b;
}

}  // namespace varnok::testing
