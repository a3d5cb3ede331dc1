#pragma once

#include "platform/services.h"

namespace varnok {

// Looks through this process's top-level widgets and, on X11, every top-level window of the
// display (so a settings dialog of another process is seen too).
class X11WindowFinder : public WindowFinder {
 public:
  bool Exists(const std::string& caption) override;
};

}  // namespace varnok
