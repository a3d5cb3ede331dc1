// Loading a bitmap file into a picture, with the program's own reader (bmp_decoder.h): what it
// accepts and how it refuses a damaged file are the same on every platform.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/image/bmp_decoder.h"

namespace varnok {

// Raises error 53 when the file does not exist and 481 (invalid picture) when it is not a
// complete, sane bitmap.
RgbImage LoadBitmapFile(const std::filesystem::path& file);

// The same checks and decoding on bytes already in memory.
RgbImage DecodeBitmap(std::string_view bytes);

}  // namespace varnok
