// The change-password dialog: asks for the old password when one is set, takes the new one
// twice, and stores only its CalcPassnum number, at once. The typed texts are only ever shown
// as "*", cannot be copied out, and are cleared when the dialog closes.
#pragma once

#include "common/picture_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace varnok {

class frmPassword : public PictureDialog {
 public:
  // Form_Load. `owner` is the window it belongs to (it stays above it), or none.
  explicit frmPassword(QWidget* owner = nullptr);

  void txtOld_Change();
  void cmdOK_Click();
  void cmdCancel_Click();
  // True once OK has gone through (the new password is in effect).
  bool Accepted() const { return accepted_; }

  QLabel* lblOld;
  QLineEdit* txtOld;
  QLabel* lblNew;
  QLineEdit* txtNew;
  QLabel* lblRetype;
  QLineEdit* txtRetype;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void reject() override;
  void OnUnload() override;

 private:
  QLineEdit* PasswordField(const char* name, int x, int y);
  void EnableNewFields(bool on);
  void FocusField(QLineEdit* field);

  bool accepted_ = false;
};

// Shows the dialog modally over `owner`; true when a new password was set.
bool ShowChangePassword(QWidget* owner);

}  // namespace varnok
