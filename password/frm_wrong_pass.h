// The notice after a wrong password. A key pressed on it is remembered in IgnoreKeys, so that
// the same key, still held when the notice has gone, does not end the run or ask again.
#pragma once

#include "common/picture_form.h"
#include "platform/forms/controls.h"
#include "platform/timer.h"

namespace varnok {

class frmWrongPass : public PictureForm {
 public:
  // Form_Load: starts the 10-second time-out.
  frmWrongPass();

  void Command1_Click();
  void tmrTimeOut_Timer();

  Label Label1{*this, "Label1"};
  Label Label2{*this, "Label2"};
  Image Image1{*this, "Image1"};
  CommandButton Command1{*this, "Command1"};
  Timer tmrTimeOut{10000};

 private:
  void Form_KeyDown(int16_t& keyCode, int16_t shift);
  void Form_Unload();
};

}  // namespace varnok
