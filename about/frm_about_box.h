// The about box: version and notice over the stone-chamber picture. It serves as the intro splash
// of a run (portrait shown, input ends the run, 15-second timer) and as the settings dialog's
// about box (OK shown, input ignored).
#pragma once

#include <functional>

#include "common/mouse_rule.h"
#include "common/picture_form.h"
#include "platform/forms/controls.h"
#include "platform/timer.h"

namespace varnok {

class frmAboutBox : public PictureForm {
 public:
  // Form_Load. Reads AboutFromDialog: false builds the splash, true the about box.
  frmAboutBox();

  void Form_KeyDown(int16_t keyCode, int16_t shift);
  void Form_KeyUp(int16_t keyCode, int16_t shift);
  void Form_MouseDown(int16_t button, int16_t shift, float x, float y);
  // x and y in pixels of the window's client area.
  void Form_MouseMove(int16_t button, int16_t shift, float x, float y);
  void Timer1_Timer();
  void cmdOK_Click();
  // The splash's own end of a run: what the program hands in as onEndScreensaver (it leaves the
  // stored volume alone, and puts this window back on top when the run goes on).
  void EndScreensaver();
  std::function<void()> onEndScreensaver;

  Label lblVersion{*this, "lblVersion"};
  Label lblCopyright{*this, "lblCopyright"};
  Label Label1{*this, "Label1"};
  Label Label3{*this, "Label3"};
  Label Label4{*this, "Label4"};
  Label Label5{*this, "Label5"};
  CommandButton cmdOK{*this, "cmdOK"};
  Image Image1{*this, "Image1"};
  Timer Timer1{15000};

 private:
  MouseRule mouse_;  // positions in pixels
};

// The texts of the box beside the version line.
extern const char* const kLegalNotice;

}  // namespace varnok
