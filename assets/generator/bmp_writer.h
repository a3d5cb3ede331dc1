// Writes pictures as Windows bitmap files: 24 bits per pixel, uncompressed (BI_RGB), rows stored
// bottom-up and padded to four bytes, with a 40-byte info header. Nothing in the file depends on
// the time or the machine.
#pragma once

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <string>

namespace varnok::art {

// The bytes of the bitmap file for `image` (any format; alpha is dropped).
std::string EncodeBmp24(const QImage& image);

// Writes the file; throws std::runtime_error when it cannot be written.
void WriteBmp24(const std::filesystem::path& file, const QImage& image);

}  // namespace varnok::art
