/*
 * Provides the buffers behind surfaces. Copy turns any buffer into a packed RgbImage with the top
 * byte cleared. HeapPixels allocates zeroed memory and hands a raw pointer to the PixelMemory
 * base, which stays valid exactly as long as owned_. PicturePixels fills such a buffer from a
 * picture with every pixel made opaque.
 */
#include "platform/ddraw/pixel_memory.h"

#include <new>

namespace varnok::ddraw {

RgbImage PixelMemory::Copy() const {
  RgbImage out(width_, height_);
  for (int y = 0; y < height_; ++y) {
    const uint32_t* from = Row(y);
    uint32_t* to = out.Bits() + static_cast<size_t>(y) * width_;
    // The output is packed at width pixels per row, while the source is read through Row() and its
    // own stride.
    for (int x = 0; x < width_; ++x) to[x] = from[x] & 0x00FFFFFFu;
  }
  return out;
}

std::unique_ptr<HeapPixels> HeapPixels::Create(int width, int height) {
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  // The trailing () zero-fills the bytes, which makes a new surface black; nothrow turns a failed
  // allocation into a nullptr result instead of an exception.
  std::unique_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[bytes]());
  if (!data) return nullptr;
  return std::unique_ptr<HeapPixels>(new HeapPixels(std::move(data), width, height));
}

HeapPixels::HeapPixels(std::unique_ptr<uint8_t[]> data, int width, int height)
    : PixelMemory(data.get(), width, height, static_cast<ptrdiff_t>(width) * 4),
      owned_(std::move(data)) {}

std::unique_ptr<HeapPixels> PicturePixels::Create(const RgbImage& picture) {
  if (picture.IsNull()) return nullptr;
  auto pixels = HeapPixels::Create(picture.Width(), picture.Height());
  if (!pixels) return nullptr;
  const uint32_t* from = picture.Bits();
  for (int y = 0; y < picture.Height(); ++y) {
    uint32_t* row = pixels->Row(y);
    for (int x = 0; x < picture.Width(); ++x) row[x] = *from++ | 0xFF000000u;
  }
  return pixels;
}

}  // namespace varnok::ddraw
