#include "setup_dialog/setup_dialog.h"

#include "platform/services.h"
#include "setup_dialog/frm_setup.h"

namespace varnok {

void RunSetupDialog() {
  frmSetup dialog;
  dialog.LoadSettings();
  dialog.show();
  dialog.raise();
  dialog.activateWindow();
  Sys().pump->RunModal([&dialog] { return dialog.Unloaded(); });
}

}  // namespace varnok
