/*
 * The wrong-password notice lays out its captions, portrait and OK button inside a 4-pixel sizable
 * border. It closes on OK or when its timer fires, and the timer is stopped on any close. With key
 * preview on, every key pressed on it sets IgnoreKeys.
 */
#include "password/frm_wrong_pass.h"

#include "common/form_layout.h"
#include "common/run_state.h"

namespace varnok {

namespace {
PictureFormLook WrongPassLook() {
  PictureFormLook look;
  look.background = FormPicture::SetupBackground;
  look.frame = 4;  // sizable border; the layout is in client coordinates inside it
  look.topMost = TheRun().KeepOnTop;
  look.size = Size{309, 150};
  look.resizable = true;
  return look;
}
}  // namespace

frmWrongPass::frmWrongPass() : PictureForm("frmWrongPass", WrongPassLook()) {
  const int f = Frame();
  SetFont(DialogFont(8.25, false));

  MakeCaption(Label1, "Incorrect Password:", Rect{f + 20, f + 12, 0, 0}, DialogFont(9.75, true));
  Label1.SetWordWrap(false);
  Label1.AutoSize();
  MakeCaption(Label2, "Check your screen saver password and try again.",
              Rect{f + 20, f + 40, 189, 53}, DialogFont(9.75, false));
  Image1.Move(f + 184, f + 24, 97, 88);
  Image1.SetPicture(FormPictureImage(FormPicture::WrongPassPortrait));

  Command1.Move(f + 84, f + 100, 65, 33);
  Command1.SetCaption("OK");
  Command1.SetFont(DialogFont(12, true));
  Command1.SetDefault(true);
  Command1.OnClick = [this] { Command1_Click(); };

  // Seen before the button acts on it, so the key that closes the notice is marked too.
  SetKeyPreview(true);
  OnKeyDown = [this](int16_t& keyCode, int16_t shift) { Form_KeyDown(keyCode, shift); };
  OnUnload = [this] { Form_Unload(); };

  tmrTimeOut.SetHandler([this] { tmrTimeOut_Timer(); });
  // The time-out starts as the form loads, unlike frmEnterPass, whose caller enables it.
  tmrTimeOut.SetEnabled(true);
}

void frmWrongPass::Form_KeyDown(int16_t&, int16_t) {
  // keyCode is left unchanged, so the button still acts on the key after this.
  TheRun().IgnoreKeys = true;
}

void frmWrongPass::Command1_Click() {
  Unload();
}

void frmWrongPass::tmrTimeOut_Timer() {
  tmrTimeOut.SetEnabled(false);
  Unload();
}

void frmWrongPass::Form_Unload() {
  tmrTimeOut.SetEnabled(false);
}

}  // namespace varnok
