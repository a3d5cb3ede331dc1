// The enter-password dialog: the typed text is only ever shown as "*" and is compared as the
// number CalcPassnum gives for it.
#pragma once

#include "common/picture_form.h"
#include "platform/forms/controls.h"
#include "platform/timer.h"

namespace varnok {

class frmEnterPass : public PictureForm {
 public:
  // Form_Load.
  frmEnterPass();

  void cmdOK_Click();
  void cmdCancel_Click();
  void tmrTimeOut_Timer();

  Label Label1{*this, "Label1"};
  Label Label2{*this, "Label2"};
  TextBox txtPassword{*this, "txtPassword"};
  CommandButton cmdOK{*this, "cmdOK"};
  CommandButton cmdCancel{*this, "cmdCancel"};
  Timer tmrTimeOut{15000};

 private:
  void Form_Activate();
  // Whatever closes the dialog: an open question counts as cancelled.
  void Form_Unload();

  bool FocusPending = true;
};

}  // namespace varnok
