/*
 * Opens every embedded picture through its X11 implementation.
 */
#include "platform/desktop/embedded_picture_factory.h"

#include "platform/qt/x11_embedded_picture.h"

namespace varnok {

std::unique_ptr<EmbeddedPicture> OpenEmbeddedPicture() {
  return OpenX11EmbeddedPicture();
}

}  // namespace varnok
