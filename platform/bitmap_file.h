// Loading a bitmap file into a picture. The file is checked before it is decoded (header,
// dimensions, offsets and sizes), because the image decoder alone accepts a truncated file or a
// pixel offset past the end as if it were whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/rgb_image.h"

namespace varnok {

inline constexpr int kMaxBitmapSide = 16384;
inline constexpr int64_t kMaxBitmapPixels = 64ll * 1024 * 1024;

// Raises error 53 when the file does not exist and 481 (invalid picture) when it is not a
// complete, sane bitmap.
RgbImage LoadBitmapFile(const std::filesystem::path& file);

// The same checks and decoding on bytes already in memory.
RgbImage DecodeBitmap(std::string_view bytes);

}  // namespace varnok
