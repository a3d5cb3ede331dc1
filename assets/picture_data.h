// The built-in pictures as the build embeds them (the art generator writes the definitions).
#pragma once

namespace varnok {

struct PictureData {
  const char* name;
  int width;
  int height;
  int bytesPerPixel;  // 3: R, G, B; 4: A, R, G, B
  const char* bytes;  // row after row from the top
};

extern const PictureData kPictureData[];
extern const int kPictureDataCount;

}  // namespace varnok
