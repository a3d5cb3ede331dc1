/*
 * Checks that the file exists and is no larger than any accepted bitmap could be, then reads all
 * of it and hands the bytes to the decoder, which does the real validation.
 */
#include "platform/image/bitmap_file.h"

#include <fstream>
#include <iterator>
#include <string>

#include "platform/errors.h"
#include "platform/image/bmp_decoder.h"

namespace varnok {

namespace {

[[noreturn]] void Invalid(const char* why) {
  RaiseError(kErrInvalidPicture, why);
}

}  // namespace

RgbImage DecodeBitmap(std::string_view bytes) {
  return DecodeBmp(bytes);
}

RgbImage LoadBitmapFile(const std::filesystem::path& file) {
  std::error_code ec;
  // is_regular_file also fails for a directory or when the check itself fails, and each of these
  // is reported as file not found.
  if (!std::filesystem::is_regular_file(file, ec)) RaiseError(kErrFileNotFound, file.string());
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) RaiseError(kErrFileNotFound, file.string());
  // A valid bitmap within the side and pixel limits is never larger than this.
  if (size > 4 * static_cast<uint64_t>(kMaxBitmapPixels) + 4096) Invalid("bitmap too large");
  std::ifstream in(file, std::ios::binary);
  if (!in) RaiseError(75, file.string());
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return DecodeBitmap(bytes);
}

}  // namespace varnok
