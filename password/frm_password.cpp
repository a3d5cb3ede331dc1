#include "password/frm_password.h"

#include "common/error_reports.h"
#include "common/form_layout.h"
#include "common/preferences.h"
#include "password/calc_passnum.h"
#include "platform/errors.h"
#include "platform/services.h"
#include "platform/system_calls.h"
#include "settings/read_ini_file.h"
#include "settings/settings_table.h"

namespace varnok {

namespace {
constexpr int kMaxPasswordLength = 20;
constexpr const char* kTitle = "Change Password";

// The 317 x 139 window less its fixed dialog border; the title bar is the window manager's. The
// settings dialog's stone wall lies behind it, so that the white captions read as on the other
// password dialogs.
PictureFormLook PasswordLook() {
  PictureFormLook look;
  look.background = FormPicture::SetupBackground;
  look.frameless = false;
  look.title = kTitle;
  look.size = Size{311, 133};
  return look;
}
}  // namespace

void frmPassword::PasswordField(TextBox& field, int x, int y) {
  field.Move(x, y, 161, 21);
  field.SetMaxLength(kMaxPasswordLength);
  field.SetPasswordChar('*');
  field.SetBackColor(Rgb(224, 224, 224));
  field.SetForeColor(Rgb(0, 0, 0));
  // Tabbing or clicking into a field selects its whole text.
  field.OnGotFocus = [&field] { field.SelectAll(); };
}

frmPassword::frmPassword(Form* owner) : PictureForm("frmPassword", PasswordLook()) {
  // Over its owner, and a window of its own; centred on the screen as it loads, by PictureForm.
  if (owner) SetOwner(owner);
  const Font font = DialogFont(8.25, true);
  SetFont(font);

  MakeCaption(lblOld, "Old Password:", Rect{8, 12, 109, 13}, font);
  MakeCaption(lblNew, "New Password:", Rect{8, 44, 113, 13}, font);
  MakeCaption(lblRetype, "Retype New Password:", Rect{8, 76, 133, 13}, font);
  for (Label* l : {&lblOld, &lblNew, &lblRetype}) {
    FitOnOneLine(*l);
    // White on the picture; dimmed while disabled.
    l->SetDisabledForeColor(Rgb(150, 150, 150));
  }
  PasswordField(txtOld, 144, 8);
  PasswordField(txtNew, 144, 40);
  PasswordField(txtRetype, 144, 72);
  txtOld.OnChange = [this] { txtOld_Change(); };

  cmdOK.Move(8, 104, 81, 25);
  cmdOK.SetCaption("OK");
  cmdOK.SetDefault(true);
  cmdCancel.Move(224, 104, 81, 25);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdOK.OnClick = [this] { cmdOK_Click(); };
  cmdCancel.OnClick = [this] { cmdCancel_Click(); };
  OnUnload = [this] { Form_Unload(); };

  const bool passwordSet = Prefs().PasswordHash > 0;
  txtOld.SetEnabled(passwordSet);
  lblOld.SetEnabled(passwordSet);
  EnableNewFields(!passwordSet);
  (passwordSet ? txtOld : txtNew).SetFocus();
}

void frmPassword::EnableNewFields(bool on) {
  for (Control* c : std::initializer_list<Control*>{&txtNew, &lblNew, &txtRetype, &lblRetype}) {
    c->SetEnabled(on);
  }
}

void frmPassword::FocusField(TextBox& field) {
  field.SetFocus();
  // Selected at once, also while the window waits to be active again after the message.
  field.SelectAll();
}

void frmPassword::txtOld_Change() {
  EnableNewFields(!txtOld.Text().empty());
}

void frmPassword::cmdOK_Click() {
  if (Unloaded()) return;
  if (CalcPassnum(txtOld.Text()) != Prefs().PasswordHash) {
    MsgBox("The Old Password is not correct.\r\rCheck your screen saver password, and try again.",
           kMbOk | kMbIconError, kTitle);
    txtNew.SetText("");
    txtRetype.SetText("");
    FocusField(txtOld);
    return;
  }
  if (txtNew.Text() != txtRetype.Text()) {
    MsgBox("The Password for New Password and Retype New\rPassword do not match.\r\rTry again.",
           kMbOk | kMbIconError, kTitle);
    txtNew.SetText("");
    txtRetype.SetText("");
    FocusField(txtNew);
    return;
  }
  const int32_t before = Prefs().PasswordHash;
  const int32_t savedBefore = Prefs().SavedPasswordHash;
  try {
    SavePasswordHash(CalcPassnum(txtNew.Text()));
  } catch (const VbError& e) {
    // Not stored: the old password stays in effect and the dialog stays open.
    Prefs().PasswordHash = before;
    Prefs().SavedPasswordHash = savedBefore;
    ShowErrorBox(GeneralReport(e.number(), ErrorDescription(e.number()), " in cmdOK_Click", false));
    return;
  }
  accepted_ = true;
  Unload();
}

void frmPassword::cmdCancel_Click() {
  Unload();
}

void frmPassword::Form_Unload() {
  // The typed texts go with the dialog.
  for (TextBox* field : {&txtOld, &txtNew, &txtRetype}) field->SetText("");
}

bool ShowChangePassword(Form* owner) {
  frmPassword dialog(owner);
  dialog.ShowModal();
  return dialog.Accepted();
}

}  // namespace varnok
