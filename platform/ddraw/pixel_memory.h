// The pixels of a surface: 32 bits per pixel, 0xffRRGGBB. Where they live is up to an allocator,
// so a display backend can hand out memory that the display server reads directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/geometry.h"
#include "platform/image/rgb_image.h"

namespace varnok::ddraw {

class PixelMemory {
 public:
  PixelMemory(uint8_t* data, int width, int height, ptrdiff_t bytesPerLine)
      : data_(data), width_(width), height_(height), bytesPerLine_(bytesPerLine) {}
  virtual ~PixelMemory() = default;
  PixelMemory(const PixelMemory&) = delete;
  PixelMemory& operator=(const PixelMemory&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  varnok::Size Size() const { return {width_, height_}; }
  ptrdiff_t BytesPerLine() const { return bytesPerLine_; }
  const uint8_t* Data() const { return data_; }
  uint32_t* Row(int y) { return reinterpret_cast<uint32_t*>(data_ + y * bytesPerLine_); }
  const uint32_t* Row(int y) const {
    return reinterpret_cast<const uint32_t*>(data_ + y * bytesPerLine_);
  }
  // A copy of the pixels as a picture of the program's own.
  RgbImage Copy() const;

 private:
  uint8_t* data_;
  int width_;
  int height_;
  ptrdiff_t bytesPerLine_;
};

// Zeroed process memory (black).
class HeapPixels : public PixelMemory {
 public:
  // nullptr when the memory cannot be had.
  static std::unique_ptr<HeapPixels> Create(int width, int height);

 private:
  HeapPixels(std::unique_ptr<uint8_t[]> data, int width, int height);
  std::unique_ptr<uint8_t[]> owned_;
};

// A copy of a loaded picture's pixels.
class PicturePixels {
 public:
  // nullptr for a null picture or when there is no memory for a copy.
  static std::unique_ptr<HeapPixels> Create(const RgbImage& picture);
};

class SurfaceAllocator {
 public:
  virtual ~SurfaceAllocator() = default;
  // Black pixels for an off-screen surface, or nullptr when there is no memory for them.
  virtual std::unique_ptr<PixelMemory> Allocate(int width, int height) = 0;
};

}  // namespace varnok::ddraw
