// The notice after a wrong password. A key pressed on it is remembered in IgnoreKeys, so that
// the same key, still held when the notice has gone, does not end the run or ask again.
#pragma once

#include "common/picture_dialog.h"
#include "platform/timer.h"

class QLabel;
class QPushButton;

namespace varnok {

class frmWrongPass : public PictureDialog {
 public:
  // Form_Load: starts the 10-second time-out.
  frmWrongPass();

  void Command1_Click();
  void tmrTimeOut_Timer();

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Image1;
  QPushButton* Command1;
  Timer tmrTimeOut{10000};

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void reject() override;
  void OnUnload() override;
};

}  // namespace varnok
