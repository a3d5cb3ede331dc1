#pragma once

namespace varnok {

// Loads the preview form into the host window named by PreviewParent; sets PreviewDone when the
// host has gone.
void LoadPreview();

}  // namespace varnok
