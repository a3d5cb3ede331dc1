// The pixels of a surface: 32 bits per pixel, 0xffRRGGBB (QImage::Format_RGB32). Where they live
// is up to an allocator, so a display backend can hand out memory that the display server reads
// directly.
#pragma once

#include <QImage>
#include <cstdint>
#include <memory>

namespace varnok::ddraw {

class PixelMemory {
 public:
  PixelMemory(uchar* data, int width, int height, qsizetype bytesPerLine)
      : data_(data), width_(width), height_(height), bytesPerLine_(bytesPerLine) {}
  virtual ~PixelMemory() = default;
  PixelMemory(const PixelMemory&) = delete;
  PixelMemory& operator=(const PixelMemory&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  QSize Size() const { return {width_, height_}; }
  qsizetype BytesPerLine() const { return bytesPerLine_; }
  uint32_t* Row(int y) { return reinterpret_cast<uint32_t*>(data_ + y * bytesPerLine_); }
  const uint32_t* Row(int y) const {
    return reinterpret_cast<const uint32_t*>(data_ + y * bytesPerLine_);
  }
  // A read-only image over the same pixels; writing to it detaches a copy and leaves these alone.
  QImage View() const {
    return QImage(static_cast<const uchar*>(data_), width_, height_, bytesPerLine_,
                  QImage::Format_RGB32);
  }

 private:
  uchar* data_;
  int width_;
  int height_;
  qsizetype bytesPerLine_;
};

// Zeroed process memory (black).
class HeapPixels : public PixelMemory {
 public:
  // nullptr when the memory cannot be had.
  static std::unique_ptr<HeapPixels> Create(int width, int height);

 private:
  HeapPixels(std::unique_ptr<uchar[]> data, int width, int height);
  std::unique_ptr<uchar[]> owned_;
};

// The pixels of a loaded picture, taken over without another copy where possible.
class PicturePixels : public PixelMemory {
 public:
  // nullptr for a null picture or when there is no memory for a copy.
  static std::unique_ptr<PicturePixels> Create(QImage picture);

 private:
  explicit PicturePixels(QImage&& rgb32);
  QImage image_;
};

class SurfaceAllocator {
 public:
  virtual ~SurfaceAllocator() = default;
  // Black pixels for an off-screen surface, or nullptr when there is no memory for them.
  virtual std::unique_ptr<PixelMemory> Allocate(int width, int height) = 0;
};

}  // namespace varnok::ddraw
