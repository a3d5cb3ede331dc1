// The real services on a desktop: Qt widgets for boxes and the cursor, X11 for window lookup,
// the wall clock, and process exit.
#pragma once

#include <memory>

#include "platform/services.h"

namespace varnok {

// Installs the real services into Sys(). Needs a QApplication.
void InstallRealServices();

}  // namespace varnok
