#include "setup_dialog/setup_dialog.h"

#include "setup_dialog/frm_setup.h"

namespace varnok {

void RunSetupDialog() {
  frmSetup dialog;
  dialog.LoadSettings();
  dialog.ShowModal();
}

}  // namespace varnok
