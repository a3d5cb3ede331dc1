#include "common/form_pictures.h"

#include <QColor>

#include "assets/builtin_pictures.h"

namespace varnok {

namespace {

QSize SizeOf(FormPicture which) {
  switch (which) {
    case FormPicture::AboutBackground:
    case FormPicture::EnterPassBackground:
      return {488, 319};
    case FormPicture::SetupBackground:
      return {340, 422};
    case FormPicture::SplashPortrait:
      return {81, 88};
    case FormPicture::WrongPassPortrait:
      return {97, 88};
  }
  return {1, 1};
}

}  // namespace

QImage LoadFormPicture(FormPicture which) {
  static constexpr BuiltinPictureId kIds[] = {AboutBackground, EnterPassBackground, SetupBackground,
                                              SplashPortrait, WrongPassPortrait};
  QImage img = BuiltinPicture(kIds[static_cast<int>(which)]);
  if (!img.isNull()) return img;
  // A picture missing from the build still shows readable white text on dark stone grey.
  QImage plain(SizeOf(which), QImage::Format_RGB32);
  plain.fill(QColor(40, 38, 44));
  return plain;
}

}  // namespace varnok
