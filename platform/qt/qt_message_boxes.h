#pragma once

#include "platform/services.h"

namespace varnok {

// A top-most, application-modal QMessageBox. Its own event loop runs none of the program's
// timers, so a report box halts the run until it is closed, as a system-modal box does.
class QtMessageBoxes : public MessageBoxes {
 public:
  int Show(const std::string& text, int flags, const std::string& title) override;
};

}  // namespace varnok
