// The enter-password dialog: the typed text is only ever shown as "*" and is compared as the
// number CalcPassnum gives for it.
#pragma once

#include "common/picture_dialog.h"
#include "platform/timer.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace varnok {

class frmEnterPass : public PictureDialog {
 public:
  // Form_Load.
  frmEnterPass();

  void cmdOK_Click();
  void cmdCancel_Click();
  void tmrTimeOut_Timer();

  QLabel* Label1;
  QLabel* Label2;
  QLineEdit* txtPassword;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  Timer tmrTimeOut{15000};

 protected:
  bool event(QEvent* e) override;
  void reject() override;
  // Whatever closes the dialog: an open question counts as cancelled.
  void OnUnload() override;

 private:
  void Form_Activate();

  bool FocusPending = true;
};

}  // namespace varnok
