// The built-in pictures the dialogs draw, at their fixed sizes.
#pragma once

#include "platform/image/rgb_image.h"

namespace varnok {

enum class FormPicture {
  AboutBackground,      // 488 x 319
  EnterPassBackground,  // 488 x 319
  SetupBackground,      // 340 x 422, also behind the wrong-password notice
  SplashPortrait,       // 81 x 88
  WrongPassPortrait,    // 97 x 88
};

// A picture missing from the build comes as dark stone grey, under which white text still reads.
RgbImage FormPictureImage(FormPicture which);

}  // namespace varnok
