/*
 * The enter-password dialog builds its controls inside the drawn border, focuses the text box on
 * its first activation, and turns OK, Cancel or the time-out into PasswordResult before unloading.
 * Whatever closes it, Form_Unload leaves a result other than none, stops the timer and clears the
 * typed text.
 */
#include "password/frm_enter_pass.h"

#include "common/form_layout.h"
#include "common/preferences.h"
#include "common/run_state.h"
#include "password/calc_passnum.h"
#include "password/exit_password.h"

namespace varnok {

namespace {
constexpr int kMaxPasswordLength = 20;

PictureFormLook EnterPassLook() {
  PictureFormLook look;
  look.background = FormPicture::EnterPassBackground;
  look.frame = 3;  // fixed dialog border; the layout is in client coordinates inside it
  look.topMost = TheRun().KeepOnTop;
  look.size = Size{277, 143};
  return look;
}
}  // namespace

frmEnterPass::frmEnterPass() : PictureForm("frmEnterPass", EnterPassLook()) {
  const Font font = DialogFont(8.25, true);
  SetFont(font);
  const int f = Frame();

  MakeCaption(Label1,
              "Please enter the correct password to leave the The  Unofficial Varnok Screensaver "
              "(password is case sensitive).",
              Rect{f + 48, f + 8, 205, 65}, font, Alignment::Center);
  MakeCaption(Label2, "Password:", Rect{f + 24, f + 72, 65, 13}, font);

  txtPassword.Move(f + 96, f + 68, 137, 19);
  txtPassword.SetMaxLength(kMaxPasswordLength);
  txtPassword.SetPasswordChar('*');
  txtPassword.SetBackColor(Rgb(224, 224, 224));
  txtPassword.SetForeColor(Rgb(0, 0, 0));

  cmdOK.Move(f + 28, f + 104, 65, 25);
  cmdOK.SetCaption("OK");
  cmdOK.SetDefault(true);
  cmdCancel.Move(f + 160, f + 104, 73, 25);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdOK.OnClick = [this] { cmdOK_Click(); };
  cmdCancel.OnClick = [this] { cmdCancel_Click(); };

  tmrTimeOut.SetHandler([this] { tmrTimeOut_Timer(); });
  OnActivate = [this] { Form_Activate(); };
  OnUnload = [this] { Form_Unload(); };

  FocusPending = true;
  // Reset here because PasswordResult outlives each dialog; otherwise a result from the previous
  // prompt would survive an unload by time-out.
  PasswordResult = kPasswordNone;
}

void frmEnterPass::Form_Activate() {
  // Activation can happen more than once; only the first moves focus to the text box.
  if (!FocusPending) return;
  FocusPending = false;
  txtPassword.SetFocus();
}

void frmEnterPass::cmdOK_Click() {
  // A click that arrives after the dialog has unloaded must not overwrite the result.
  if (Unloaded()) return;
  PasswordResult =
      CalcPassnum(txtPassword.Text()) == Prefs().PasswordHash ? kPasswordCorrect : kPasswordWrong;
  Unload();
}

void frmEnterPass::cmdCancel_Click() {
  if (Unloaded()) return;
  PasswordResult = kPasswordCancelled;
  Unload();
}

void frmEnterPass::tmrTimeOut_Timer() {
  // No result is set here; Form_Unload turns the result that is still none into cancelled.
  Unload();
}

void frmEnterPass::Form_Unload() {
  if (PasswordResult == kPasswordNone) PasswordResult = kPasswordCancelled;
  tmrTimeOut.SetEnabled(false);
  // The typed text goes with the dialog.
  txtPassword.SetText("");
}

}  // namespace varnok
