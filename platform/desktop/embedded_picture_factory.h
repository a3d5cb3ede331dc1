// The preview's picture box on this desktop's window system (X11, or Windows' own windows).
#pragma once

#include <memory>

#include "platform/desktop/embedded_picture.h"

namespace varnok {

// nullptr when the window system cannot be reached.
std::unique_ptr<EmbeddedPicture> OpenEmbeddedPicture();

}  // namespace varnok
