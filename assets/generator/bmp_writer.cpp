/*
 * Converts the picture to 24-bit RGB and builds the whole file in memory. The 14-byte file header
 * comes first, then the 40-byte info header. The rows follow from bottom to top, each in blue,
 * green, red order and zero-padded to a multiple of four bytes. WriteBmp24 writes the finished
 * bytes in one call.
 */
#include "bmp_writer.h"

#include <fstream>
#include <stdexcept>

#include "little_endian.h"

namespace varnok::art {

std::string EncodeBmp24(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_RGB888);
  const uint32_t width = static_cast<uint32_t>(image.width());
  const uint32_t height = static_cast<uint32_t>(image.height());
  // Each row is rounded up to a multiple of 4 bytes: a width of 125 gives 375 bytes, stored as
  // 376.
  const uint32_t stride = (width * 3 + 3) & ~3u;
  const uint32_t pixelBytes = stride * height;
  constexpr uint32_t kHeaders = 14 + 40;

  std::string out;
  out.reserve(kHeaders + pixelBytes);
  // File header.
  out += "BM";
  PutU32(out, kHeaders + pixelBytes);
  PutU32(out, 0);  // reserved
  PutU32(out, kHeaders);
  // Info header.
  PutU32(out, 40);
  PutU32(out, width);
  PutU32(out, height);  // positive: bottom-up rows
  PutU16(out, 1);       // planes
  PutU16(out, 24);      // bits per pixel
  PutU32(out, 0);       // BI_RGB
  PutU32(out, pixelBytes);
  PutU32(out, 2835);  // 72 dpi in pixels per metre
  PutU32(out, 2835);
  PutU32(out, 0);  // colours used
  PutU32(out, 0);  // important colours

  // Rows run from the last scanline to the first, to match the positive height written in the
  // header.
  for (int y = static_cast<int>(height) - 1; y >= 0; --y) {
    const uchar* line = image.constScanLine(y);
    for (uint32_t x = 0; x < width; ++x) {
      out.push_back(static_cast<char>(line[3 * x + 2]));  // blue
      out.push_back(static_cast<char>(line[3 * x + 1]));  // green
      out.push_back(static_cast<char>(line[3 * x]));      // red
    }
    for (uint32_t pad = width * 3; pad < stride; ++pad) out.push_back('\0');
  }
  return out;
}

void WriteBmp24(const std::filesystem::path& file, const QImage& image) {
  const std::string bytes = EncodeBmp24(image);
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream state is checked only after the write, so a failure to open the file and a failure
  // to write it both throw here.
  if (!f) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace varnok::art
