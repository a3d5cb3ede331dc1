/*
 * Writes a notice to standard error that the settings dialog is unavailable.
 */
#include <cstdio>

#include "setup_dialog/setup_dialog.h"

namespace varnok {

void RunSetupDialog() {
  std::fputs("varnok-saver: the settings dialog is not available yet\n", stderr);
}

}  // namespace varnok
