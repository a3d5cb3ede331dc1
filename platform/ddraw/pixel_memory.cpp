#include "platform/ddraw/pixel_memory.h"

#include <new>

namespace varnok::ddraw {

std::unique_ptr<HeapPixels> HeapPixels::Create(int width, int height) {
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  std::unique_ptr<uchar[]> data(new (std::nothrow) uchar[bytes]());
  if (!data) return nullptr;
  return std::unique_ptr<HeapPixels>(new HeapPixels(std::move(data), width, height));
}

HeapPixels::HeapPixels(std::unique_ptr<uchar[]> data, int width, int height)
    : PixelMemory(data.get(), width, height, static_cast<qsizetype>(width) * 4),
      owned_(std::move(data)) {}

std::unique_ptr<PicturePixels> PicturePixels::Create(QImage picture) {
  if (picture.isNull()) return nullptr;
  if (picture.format() != QImage::Format_RGB32) picture.convertTo(QImage::Format_RGB32);
  // Owning the pixels alone lets them be written without touching the caller's picture.
  picture.detach();
  if (picture.isNull() || picture.constBits() == nullptr) return nullptr;
  return std::unique_ptr<PicturePixels>(new PicturePixels(std::move(picture)));
}

PicturePixels::PicturePixels(QImage&& rgb32)
    : PixelMemory(rgb32.bits(), rgb32.width(), rgb32.height(), rgb32.bytesPerLine()),
      image_(std::move(rgb32)) {}

}  // namespace varnok::ddraw
