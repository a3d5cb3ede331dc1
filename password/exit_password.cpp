#include "password/exit_password.h"

#include "common/form_layout.h"
#include "password/frm_enter_pass.h"
#include "password/frm_wrong_pass.h"
#include "platform/fresh_process.h"

namespace varnok {

int16_t PasswordResult = kPasswordNone;

namespace {
const FreshProcessReset kReset{[] { PasswordResult = kPasswordNone; }};
}  // namespace

namespace {

// Shows a loaded dialog modally and waits, with messages and timers processed, until it unloads.
// The dialog is deleted here, after the handler that unloaded it has returned.
template <typename Dialog>
void ShowModal(Dialog* dialog) {
  MakeTopMost(*dialog);
  dialog->ShowModal();
  delete dialog;
}

}  // namespace

int16_t AskForExitPassword() {
  auto* dialog = new frmEnterPass;
  dialog->tmrTimeOut.SetEnabled(true);
  ShowModal(dialog);
  return PasswordResult;
}

void ShowWrongPassNotice() {
  ShowModal(new frmWrongPass);
}

}  // namespace varnok
