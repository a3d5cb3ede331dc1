// The readme goes to the system's own reader, write.exe, as the settings dialog's Help starts it.
// Recent versions of Windows have none; the caller then shows the readme itself.
#pragma once

#include <string>

#include "platform/services.h"

namespace varnok {

class WriteViewer : public FileViewer {
 public:
  // Starts `write.exe "<file>"` in a normal window and does not wait for it. False when the
  // system has no write.exe or it did not start.
  bool OpenPlainText(const std::string& file) override;
};

// The system's write.exe (Windows folder first, then the system folder), or empty.
std::wstring SystemWriteExe();

}  // namespace varnok
