// The preview mode's form, loaded by Main.
#pragma once

#include <memory>

#include "platform/desktop/embedded_picture.h"

namespace varnok {

// Loads ControlForm with `picture1` as its picture box, placed into the host window named by
// PreviewParent; PreviewDone is set when the host has gone. Without a picture box (no display
// server to reach) the preview is over at once.
void LoadPreview(std::unique_ptr<EmbeddedPicture> picture1);

}  // namespace varnok
