/*
 * Maps each picture id to a data name and finds that name by a linear scan of the compiled-in
 * picture table. The matching entry's packed bytes are decoded into an RgbImage, and a name with
 * no entry yields an empty image. ProgramIcon collects whichever icon_<size> entries exist, in
 * ascending size order, skipping sizes with no entry.
 */
#include "assets/builtin_pictures.h"

#include <cstring>
#include <string>

#include "assets/picture_data.h"

namespace varnok {

namespace {

const char* DataName(BuiltinPictureId id) {
  switch (id) {
    case Transition:
      return "transition";
    case Preview:
      return "preview";
    case SetupBackground:
      return "setup_background";
    case AboutBackground:
      return "about_background";
    case EnterPassBackground:
      return "enterpass_background";
    case SplashPortrait:
      return "splash_portrait";
    case WrongPassPortrait:
      return "wrongpass_portrait";
  }
  return "";
}

RgbImage Decode(const PictureData& d) {
  RgbImage img(d.width, d.height);
  const auto* b = reinterpret_cast<const unsigned char*>(d.bytes);
  uint32_t* out = img.Bits();
  // The width is cast to size_t before the multiply, so the pixel count is not computed in int.
  const size_t n = static_cast<size_t>(d.width) * d.height;
  for (size_t i = 0; i < n; ++i) {
    uint32_t alpha = 0;
    // With 4 bytes per pixel, the opacity byte comes first and goes into the top byte, followed by
    // red, green and blue. With 3 bytes the alpha stays 0. A 2 x 1 picture therefore reads 8 bytes
    // in the first case and 6 in the second.
    if (d.bytesPerPixel == 4) alpha = static_cast<uint32_t>(*b++) << 24;
    out[i] = alpha | Rgb(b[0], b[1], b[2]);
    b += 3;
  }
  return img;
}

const PictureData* Find(const char* name) {
  for (int i = 0; i < kPictureDataCount; ++i) {
    if (std::strcmp(kPictureData[i].name, name) == 0) return &kPictureData[i];
  }
  return nullptr;
}

}  // namespace

RgbImage BuiltinPicture(BuiltinPictureId id) {
  const PictureData* d = Find(DataName(id));
  return d != nullptr ? Decode(*d) : RgbImage();
}

std::vector<RgbImage> ProgramIcon() {
  std::vector<RgbImage> sizes;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    if (const PictureData* d = Find(("icon_" + std::to_string(size)).c_str())) {
      sizes.push_back(Decode(*d));
    }
  }
  return sizes;
}

}  // namespace varnok
