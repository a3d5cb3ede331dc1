// Pictures carried inside the program (the install folder holds only the scenes and sounds),
// compiled in as data, so every build has them whatever its toolkit.
#pragma once

#include <vector>

#include "platform/image/rgb_image.h"

namespace varnok {

enum BuiltinPictureId {
  Transition,           // 320 x 240, shown between scenes
  Preview,              // 125 x 94, the still picture of the preview window
  SetupBackground,      // 340 x 422, settings dialog and wrong-password notice
  AboutBackground,      // 488 x 319, about box and intro splash
  EnterPassBackground,  // 488 x 319, enter-password dialog
  SplashPortrait,       // 81 x 88, portrait on the intro splash
  WrongPassPortrait,    // 97 x 88, portrait on the wrong-password notice
};

// The picture; never null for a listed id.
RgbImage BuiltinPicture(BuiltinPictureId id);

// The program icon at 16, 24, 32, 48, 64, 128 and 256 pixels, smallest first. Its corners are
// see-through: the top byte of each pixel holds the opacity (0 clear, 255 opaque).
std::vector<RgbImage> ProgramIcon();

}  // namespace varnok
