/*
 * Maps each FormPicture to a built-in picture id by its enum position and returns that picture, or
 * a plain dark grey image of the picture's fixed size when the build has none.
 */
#include "common/form_pictures.h"

#include "assets/builtin_pictures.h"

namespace varnok {

namespace {

struct Sized {
  int width, height;
};

Sized SizeOf(FormPicture which) {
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

RgbImage FormPictureImage(FormPicture which) {
  // Indexed by the enum's value, so this order must match the enum declaration.
  static constexpr BuiltinPictureId kIds[] = {AboutBackground, EnterPassBackground, SetupBackground,
                                              SplashPortrait, WrongPassPortrait};
  RgbImage img = BuiltinPicture(kIds[static_cast<int>(which)]);
  if (!img.IsNull()) return img;
  const Sized size = SizeOf(which);
  return RgbImage(size.width, size.height, Rgb(40, 38, 44));
}

}  // namespace varnok
