#pragma once

#include <cstdint>

namespace varnok {

// The settings dialog, shown modally; returns when it closes. It belongs to `ownerWindow`, a
// window of another program (the display settings that asked for it), when that is not 0.
void RunSetupDialog(uintptr_t ownerWindow = 0);

}  // namespace varnok
