// The enter-password dialog: the typed text is only ever shown as "*" and is compared as the
// number CalcPassnum gives for it.
#pragma once

#include <QDialog>

#include "platform/timer.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace varnok {

class frmEnterPass : public QDialog {
 public:
  // Form_Load.
  frmEnterPass();

  void cmdOK_Click();
  void cmdCancel_Click();
  void tmrTimeOut_Timer();
  // Closes the dialog, whatever the cause; an open question counts as cancelled.
  void Unload();
  bool Unloaded() const { return unloaded_; }

  QLabel* Label1;
  QLabel* Label2;
  QLineEdit* txtPassword;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  Timer tmrTimeOut{15000};

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void reject() override;
  void paintEvent(QPaintEvent* e) override;

 private:
  void Form_Activate();

  bool FocusPending = true;
  bool unloaded_ = false;
};

}  // namespace varnok
