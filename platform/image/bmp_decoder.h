// Reading a Windows bitmap held in memory into the program's own picture, with no toolkit.
// The headers, dimensions, offsets and sizes are checked before any pixel is read, so a damaged
// file ends in an error, never in a read outside the bytes.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/image/rgb_image.h"

namespace varnok {

inline constexpr int kMaxBitmapSide = 16384;
inline constexpr int64_t kMaxBitmapPixels = 64ll * 1024 * 1024;

// Reads uncompressed bitmaps with a 40-, 52-, 56-, 108- or 124-byte info header: 1-, 4- and
// 8-bit with a palette (an index past the palette is black), 16-bit 5-5-5, 24- and 32-bit, and
// 16- and 32-bit with colour masks (after a 40-byte header or inside the longer ones); rows
// bottom-up or top-down. A mask's field becomes 8 bits: a shorter one is shifted up (5 bits
// give 0..248), a longer one keeps its top 8 bits. Alpha is ignored. Raises 481 (invalid
// picture) for anything else.
RgbImage DecodeBmp(std::string_view bytes);

}  // namespace varnok
