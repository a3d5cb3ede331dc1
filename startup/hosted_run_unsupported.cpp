// Runs inside a screensaver daemon's window are an X11 feature: Windows runs a screensaver with
// "/s", "/c" and "/p" alone.
#include <cstdio>

#include "startup/hosted_run.h"

namespace varnok {

void PrepareHostedRun(const StartOptions&) {}

int RunHosted(const StartOptions&) {
  std::fputs(
      "varnok-saver: --root, --window-id and --window run the saver in an X11 daemon's window; "
      "on Windows use /s, /c or /p.\n",
      stderr);
  return 2;
}

}  // namespace varnok
