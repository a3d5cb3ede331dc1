/*
 * Reads a bitmap from a file or from bytes and turns it into an RgbImage. Before Qt's decoder sees
 * the bytes, Validate checks every header field against the buffer's length and the size limits,
 * and any failure is raised as kErrInvalidPicture. LoadBitmapFile checks that the file exists and
 * caps its size, reads it whole, then passes it to DecodeBitmap.
 */
#include "platform/bitmap_file.h"

#include <QImage>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/errors.h"
#include "platform/qt/qt_image.h"

namespace varnok {

namespace {

// Little-endian; the caller must make sure four bytes exist at `at`. Validate's size checks
// guarantee this for the offsets it reads.
uint32_t U32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t U16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                               static_cast<unsigned char>(b[at + 1]) << 8);
}

[[noreturn]] void Invalid(const char* why) {
  RaiseError(kErrInvalidPicture, why);
}

void Validate(std::string_view b) {
  constexpr size_t kFileHeader = 14;
  // 14 + 40 = 54 bytes, so every fixed field read below, up to offset 49, lies inside the buffer.
  if (b.size() < kFileHeader + 40) Invalid("bitmap shorter than its headers");
  if (b[0] != 'B' || b[1] != 'M') Invalid("not a bitmap");
  const uint32_t offBits = U32(b, 10);
  const uint32_t dibSize = U32(b, 14);
  // Only these DIB header sizes are accepted; any other value is refused before a field is read.
  if (dibSize != 40 && dibSize != 52 && dibSize != 56 && dibSize != 108 && dibSize != 124) {
    Invalid("unsupported bitmap header");
  }
  // The header must fit at the length it declares.
  if (b.size() < kFileHeader + dibSize) Invalid("bitmap header truncated");
  const int32_t width = static_cast<int32_t>(U32(b, 18));
  const int32_t rawHeight = static_cast<int32_t>(U32(b, 22));
  const uint16_t planes = U16(b, 26);
  const uint16_t bpp = U16(b, 28);
  const uint32_t compression = U32(b, 30);
  uint32_t colorsUsed = U32(b, 46);
  if (planes != 1) Invalid("bad plane count");
  // A negative height marks a bitmap whose rows run top-down; its magnitude is used below.
  if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) Invalid("bad dimensions");
  const int64_t height = rawHeight < 0 ? -static_cast<int64_t>(rawHeight) : rawHeight;
  // For example, 16384 × 16384 passes the side test but its 268435456 pixels exceed the 64 Mi
  // pixel limit.
  if (width > kMaxBitmapSide || height > kMaxBitmapSide ||
      static_cast<int64_t>(width) * height > kMaxBitmapPixels) {
    Invalid("bitmap too large");
  }
  const bool bitfields = compression == 3;
  if (compression != 0 && !bitfields) Invalid("compressed bitmaps are not supported");
  if (bitfields ? (bpp != 16 && bpp != 32)
                : (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)) {
    Invalid("unsupported bit depth");
  }
  uint64_t tableEnd = kFileHeader + dibSize;
  // With bitfields and a 40-byte header, three 4-byte masks follow the header.
  if (bitfields && dibSize == 40) tableEnd += 12;  // the three masks follow a short header
  if (bpp <= 8) {
    // Zero colours used means a full palette: 8 bpp gives 256 entries, which is 1024 bytes.
    if (colorsUsed == 0) colorsUsed = 1u << bpp;
    if (colorsUsed > (1u << bpp)) Invalid("bad palette size");
    tableEnd += 4ull * colorsUsed;
  }
  if (tableEnd > b.size()) Invalid("palette truncated");
  if (offBits < tableEnd) Invalid("pixel data overlaps the headers");
  // Rows are padded to 4 bytes: width 3 at 24 bpp is (72 + 31) / 32 = 3 words, so 12 bytes. The
  // 64-bit math keeps offBits + stride × height from wrapping.
  const uint64_t stride = ((static_cast<uint64_t>(width) * bpp + 31) / 32) * 4;
  const uint64_t need = static_cast<uint64_t>(offBits) + stride * static_cast<uint64_t>(height);
  if (need > b.size()) Invalid("pixel data truncated");
}

}  // namespace

RgbImage DecodeBitmap(std::string_view bytes) {
  Validate(bytes);
  QImage img;
  // A load that fails or returns a null image is reported as an invalid picture.
  if (!img.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                        static_cast<int>(bytes.size()), "BMP") ||
      img.isNull()) {
    Invalid("bitmap could not be decoded");
  }
  return FromQImage(img);
}

RgbImage LoadBitmapFile(const std::filesystem::path& file) {
  std::error_code ec;
  // The error_code overloads turn a missing file or a failed stat into kErrFileNotFound instead of
  // an exception.
  if (!std::filesystem::is_regular_file(file, ec)) RaiseError(kErrFileNotFound, file.string());
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) RaiseError(kErrFileNotFound, file.string());
  // A valid bitmap within the side and pixel limits is never larger than this.
  if (size > 4 * static_cast<uint64_t>(kMaxBitmapPixels) + 4096) Invalid("bitmap too large");
  std::ifstream in(file, std::ios::binary);
  // Error 75 when the file cannot be opened.
  if (!in) RaiseError(75, file.string());
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return DecodeBitmap(bytes);
}

}  // namespace varnok
