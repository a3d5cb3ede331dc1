// Pictures carried inside the program (the install folder holds only the scenes and sounds).
#pragma once

#include <QIcon>
#include <QImage>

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

// The picture in QImage::Format_RGB32. Never null for a listed id.
QImage BuiltinPicture(BuiltinPictureId id);

// The program icon at 16, 24, 32, 48, 64, 128 and 256 pixels.
QIcon ProgramIcon();

}  // namespace varnok
