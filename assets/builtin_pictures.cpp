#include "assets/builtin_pictures.h"

#include <QString>

// The pictures are compiled into this static library; a static library's resource initialiser is
// dropped by the linker unless something refers to it, so register it explicitly on first use.
static void RegisterBuiltinResources() {
  static const bool once = [] {
    Q_INIT_RESOURCE(varnok_builtin_pictures);
    return true;
  }();
  (void)once;
}

namespace varnok {

namespace {

const char* ResourceName(BuiltinPictureId id) {
  switch (id) {
    case Transition:
      return ":/builtin/transition.png";
    case Preview:
      return ":/builtin/preview.png";
    case SetupBackground:
      return ":/builtin/setup_background.png";
    case AboutBackground:
      return ":/builtin/about_background.png";
    case EnterPassBackground:
      return ":/builtin/enterpass_background.png";
    case SplashPortrait:
      return ":/builtin/splash_portrait.png";
    case WrongPassPortrait:
      return ":/builtin/wrongpass_portrait.png";
  }
  return nullptr;
}

}  // namespace

QImage BuiltinPicture(BuiltinPictureId id) {
  RegisterBuiltinResources();
  const char* name = ResourceName(id);
  if (name == nullptr) return {};
  return QImage(QString::fromLatin1(name)).convertToFormat(QImage::Format_RGB32);
}

QIcon ProgramIcon() {
  RegisterBuiltinResources();
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/builtin/icon_%1.png").arg(size), QSize(size, size));
  return icon;
}

}  // namespace varnok
