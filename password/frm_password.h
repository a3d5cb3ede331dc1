// The change-password dialog: asks for the old password when one is set, takes the new one
// twice, and stores only its CalcPassnum number, at once. The typed texts are only ever shown
// as "*", cannot be copied out, and are cleared when the dialog closes.
#pragma once

#include "common/picture_form.h"
#include "platform/forms/controls.h"

namespace varnok {

class frmPassword : public PictureForm {
 public:
  // Form_Load. `owner` is the form it belongs to (it stays above it), or none.
  explicit frmPassword(Form* owner = nullptr);

  void txtOld_Change();
  void cmdOK_Click();
  void cmdCancel_Click();
  // True once OK has gone through (the new password is in effect).
  bool Accepted() const { return accepted_; }

  Label lblOld{*this, "lblOld"};
  TextBox txtOld{*this, "txtOld"};
  Label lblNew{*this, "lblNew"};
  TextBox txtNew{*this, "txtNew"};
  Label lblRetype{*this, "lblRetype"};
  TextBox txtRetype{*this, "txtRetype"};
  CommandButton cmdOK{*this, "cmdOK"};
  CommandButton cmdCancel{*this, "cmdCancel"};

 private:
  void PasswordField(TextBox& field, int x, int y);
  void EnableNewFields(bool on);
  void FocusField(TextBox& field);
  void Form_Unload();

  bool accepted_ = false;
};

// Shows the dialog modally over `owner`; true when a new password was set.
bool ShowChangePassword(Form* owner);

}  // namespace varnok
