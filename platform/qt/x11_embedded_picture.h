// The preview's picture box on X11: a child window of the host made over a connection of its
// own, whose background is the persistent image, so the X server repaints every expose by itself.
// That connection also watches the host for its destruction and size changes.
#pragma once

#include <memory>

#include "platform/desktop/embedded_picture.h"

namespace varnok {

// nullptr when no X server can be reached.
std::unique_ptr<EmbeddedPicture> OpenX11EmbeddedPicture();

}  // namespace varnok
