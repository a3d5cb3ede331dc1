/*
 * Shows the settings dialog modally, owned by a foreign window when one is given, and filled from
 * the stored settings.
 */
#include "setup_dialog/setup_dialog.h"

#include "setup_dialog/frm_setup.h"

namespace varnok {

void RunSetupDialog(uintptr_t ownerWindow) {
  frmSetup dialog;
  if (ownerWindow != 0) dialog.SetNativeOwner(ownerWindow);
  dialog.LoadSettings();
  dialog.ShowModal();
}

}  // namespace varnok
