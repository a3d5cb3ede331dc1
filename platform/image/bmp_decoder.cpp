/*
 * Validate checks a bitmap's headers, size, compression, bit depth, palette and pixel extent
 * against the byte count, raising invalid picture at the first fault, and returns a Layout of
 * offsets. DecodeBmp then picks a decoder by bit depth. Each decoder reads its rows through Row,
 * which handles both bottom-up and top-down storage, and writes rows top to bottom into the image.
 */
#include "platform/image/bmp_decoder.h"

#include <array>
#include <bit>

#include "platform/errors.h"

namespace varnok {

namespace {

constexpr size_t kFileHeader = 14;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;

// Little-endian reads with no bounds check; callers read only offsets that Validate has covered.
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

// Where everything of a checked file stands; every offset lies inside the bytes.
struct Layout {
  int width = 0;
  int height = 0;
  bool topDown = false;
  int bpp = 0;
  bool bitfields = false;
  size_t masksAt = 0;  // the red, green and blue masks, when bitfields
  size_t paletteAt = 0;
  uint32_t paletteSize = 0;
  size_t pixelsAt = 0;
  size_t stride = 0;
};

Layout Validate(std::string_view b) {
  // 54 bytes cover every fixed field read below, the last of which is colorsUsed at 46 to 49.
  if (b.size() < kFileHeader + 40) Invalid("bitmap shorter than its headers");
  if (b[0] != 'B' || b[1] != 'M') Invalid("not a bitmap");
  const uint32_t offBits = U32(b, 10);
  const uint32_t dibSize = U32(b, 14);
  if (dibSize != 40 && dibSize != 52 && dibSize != 56 && dibSize != 108 && dibSize != 124) {
    Invalid("unsupported bitmap header");
  }
  if (b.size() < kFileHeader + dibSize) Invalid("bitmap header truncated");
  const int32_t width = static_cast<int32_t>(U32(b, 18));
  const int32_t rawHeight = static_cast<int32_t>(U32(b, 22));
  const uint16_t planes = U16(b, 26);
  const uint16_t bpp = U16(b, 28);
  const uint32_t compression = U32(b, 30);
  uint32_t colorsUsed = U32(b, 46);
  if (planes != 1) Invalid("bad plane count");
  if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) Invalid("bad dimensions");
  // A negative height marks top-down rows; the size is its magnitude.
  const int64_t height = rawHeight < 0 ? -static_cast<int64_t>(rawHeight) : rawHeight;
  if (width > kMaxBitmapSide || height > kMaxBitmapSide ||
      static_cast<int64_t>(width) * height > kMaxBitmapPixels) {
    Invalid("bitmap too large");
  }
  const bool bitfields = compression == kBiBitfields;
  if (compression != kBiRgb && !bitfields) Invalid("compressed bitmaps are not supported");
  if (bitfields ? (bpp != 16 && bpp != 32)
                : (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)) {
    Invalid("unsupported bit depth");
  }
  uint64_t tableEnd = kFileHeader + dibSize;
  if (bitfields && dibSize == 40) tableEnd += 12;  // the three masks follow a short header
  const uint64_t paletteAt = tableEnd;
  if (bpp <= 8) {
    // Zero means a full table; for example 4 bits per pixel gives 16 entries, which take 64 bytes.
    if (colorsUsed == 0) colorsUsed = 1u << bpp;
    if (colorsUsed > (1u << bpp)) Invalid("bad palette size");
    tableEnd += 4ull * colorsUsed;
  } else {
    colorsUsed = 0;
  }
  if (tableEnd > b.size()) Invalid("palette truncated");
  // Pixel data may start after the tables but not inside them.
  if (offBits < tableEnd) Invalid("pixel data overlaps the headers");
  // Rows are padded to 4 bytes: 3 pixels at 24 bits take 72 bits, so (72 + 31) / 32 = 3 words, or
  // 12 bytes.
  const uint64_t stride = ((static_cast<uint64_t>(width) * bpp + 31) / 32) * 4;
  // Done in 64 bits, with dimensions already within their limits, so the product cannot wrap
  // before it is compared with the size.
  const uint64_t need = static_cast<uint64_t>(offBits) + stride * static_cast<uint64_t>(height);
  if (need > b.size()) Invalid("pixel data truncated");

  Layout l;
  l.width = width;
  l.height = static_cast<int>(height);
  l.topDown = rawHeight < 0;
  l.bpp = bpp;
  l.bitfields = bitfields;
  l.masksAt = kFileHeader + 40;  // inside the longer headers, or right after the short one
  l.paletteAt = static_cast<size_t>(paletteAt);
  l.paletteSize = colorsUsed;
  l.pixelsAt = offBits;
  l.stride = static_cast<size_t>(stride);
  return l;
}

// One colour field of a 16- or 32-bit pixel, brought to 8 bits.
class Field {
 public:
  // shift_ is the position of the mask's lowest set bit, and max is the field's largest value once
  // shifted down.
  explicit Field(uint32_t mask) : mask_(mask), shift_(mask ? std::countr_zero(mask) : 0) {
    const uint32_t max = mask >> shift_;
    const int bits = std::bit_width(max);
    if (bits > 8) {
      // A field wider than 8 bits keeps its top 8; a 10-bit field is shifted down by 2.
      down_ = bits - 8;
    } else {
      // The field scaled by 256 / (max + 1): a 5-bit one by 8, so that 31 gives 248. This is
      // how the desktop program has always shown such pictures.
      scale_ = 256 / (max + 1);
    }
  }
  uint32_t Of(uint32_t pixel) const {
    const uint32_t v = (pixel & mask_) >> shift_;
    // A zero mask gives v 0, and so 0, whatever the scale.
    return (down_ ? v >> down_ : v * scale_) & 0xFF;
  }

 private:
  uint32_t mask_;
  int shift_;
  int down_ = 0;
  uint32_t scale_ = 1;
};

const unsigned char* Row(std::string_view b, const Layout& l, int y) {
  // Bottom-up files store the last row first: with height 4, y 0 reads stored row 3.
  const int stored = l.topDown ? y : l.height - 1 - y;
  return reinterpret_cast<const unsigned char*>(b.data()) + l.pixelsAt +
         static_cast<size_t>(stored) * l.stride;
}

void DecodeIndexed(std::string_view b, const Layout& l, RgbImage& out) {
  // An index past the palette shows black.
  std::array<Colour, 256> palette{};
  for (uint32_t i = 0; i < l.paletteSize; ++i) {
    // Each palette entry is 4 bytes, blue, green, red, then one unused byte.
    const size_t at = l.paletteAt + 4 * static_cast<size_t>(i);
    palette[i] = Rgb(static_cast<unsigned char>(b[at + 2]), static_cast<unsigned char>(b[at + 1]),
                     static_cast<unsigned char>(b[at]));
  }
  // Indices per byte: 8 at 1 bit, 2 at 4 bits, 1 at 8 bits.
  const int perByte = 8 / l.bpp;
  const unsigned indexMask = (1u << l.bpp) - 1;
  for (int y = 0; y < l.height; ++y) {
    const unsigned char* row = Row(b, l, y);
    Colour* dst = out.Bits() + static_cast<size_t>(y) * l.width;
    for (int x = 0; x < l.width; ++x) {
      // The leftmost pixel is in the highest bits of its byte.
      const int shift = (perByte - 1 - x % perByte) * l.bpp;
      dst[x] = palette[(row[x / perByte] >> shift) & indexMask];
    }
  }
}

void DecodeMasked(std::string_view b, const Layout& l, RgbImage& out) {
  uint32_t red = 0x7C00, green = 0x03E0, blue = 0x001F;  // 16-bit 5-5-5
  if (l.bitfields) {
    red = U32(b, l.masksAt);
    green = U32(b, l.masksAt + 4);
    blue = U32(b, l.masksAt + 8);
  } else if (l.bpp == 32) {
    red = 0xFF0000;
    green = 0x00FF00;
    blue = 0x0000FF;
  }
  const Field r(red), g(green), bl(blue);
  const int bytes = l.bpp / 8;
  for (int y = 0; y < l.height; ++y) {
    const unsigned char* row = Row(b, l, y);
    Colour* dst = out.Bits() + static_cast<size_t>(y) * l.width;
    for (int x = 0; x < l.width; ++x) {
      const unsigned char* p = row + static_cast<size_t>(x) * bytes;
      // Assembles a little-endian pixel of 2 or 4 bytes.
      uint32_t v = p[0] | static_cast<uint32_t>(p[1]) << 8;
      if (bytes == 4) v |= static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
      // Puts red in bits 16 to 23, green in bits 8 to 15 and blue in bits 0 to 7.
      dst[x] = r.Of(v) << 16 | g.Of(v) << 8 | bl.Of(v);
    }
  }
}

void DecodeRgb24(std::string_view b, const Layout& l, RgbImage& out) {
  for (int y = 0; y < l.height; ++y) {
    const unsigned char* row = Row(b, l, y);
    Colour* dst = out.Bits() + static_cast<size_t>(y) * l.width;
    for (int x = 0; x < l.width; ++x) {
      const unsigned char* p = row + static_cast<size_t>(x) * 3;
      // Stored as blue, green, red.
      dst[x] = Rgb(p[2], p[1], p[0]);
    }
  }
}

}  // namespace

RgbImage DecodeBmp(std::string_view bytes) {
  const Layout l = Validate(bytes);
  RgbImage out(l.width, l.height);
  // Depths of 8 or less are indexed, 24 is direct, and 16 and 32 go through masks.
  if (l.bpp <= 8) {
    DecodeIndexed(bytes, l, out);
  } else if (l.bpp == 24) {
    DecodeRgb24(bytes, l, out);
  } else {
    DecodeMasked(bytes, l, out);
  }
  return out;
}

}  // namespace varnok
