/*
 * Builds the about form in one of two looks, chosen by the shared run state's AboutFromDialog, and
 * lays out its captions, OK button and framed portrait. It then routes the form's key, mouse,
 * timer and unload events to the handlers below. In the splash look, key and mouse input reaches
 * EndScreensaver, which forwards to onEndScreensaver when one was set. Config mode turns all of
 * those checks off. The timer marks the intro done and unloads the form. AboutFromDialog must be
 * set before construction, since both AboutLook and the constructor read it.
 */
#include "about/frm_about_box.h"

#include "common/build_config.h"
#include "common/error_reports.h"
#include "common/form_layout.h"
#include "common/run_state.h"

namespace varnok {

const char* const kLegalNotice =
    "Copyright (C) the varnok-saver developers. Freeware, given as it is, without any warranty.";

namespace {

// The splash has no caption: no title bar, only the sizable frame, drawn here. The about box of
// the settings dialog has its title bar.
PictureFormLook AboutLook() {
  const RunState& run = TheRun();
  PictureFormLook look;
  look.background = FormPicture::AboutBackground;
  // A frame is drawn only when there is no title bar, so only the splash gets the 4-pixel border.
  look.frameless = !run.AboutFromDialog;
  look.frame = look.frameless ? 4 : 0;
  // Only the frameless splash can be top-most, and only when KeepOnTop asks for it.
  look.topMost = look.frameless && run.KeepOnTop;
  return look;
}

}  // namespace

frmAboutBox::frmAboutBox() : PictureForm("frmAboutBox", AboutLook()) {
  const RunState& run = TheRun();
  const bool splash = !run.AboutFromDialog;
  SetFont(DialogFont(8.25, false));

  // Every position below is offset by Frame(), so the same layout sits inside the drawn border
  // when there is one.
  const int f = Frame();
  const Alignment centred = Alignment::Center;
  MakeCaption(lblVersion, VersionLine(), Rect{f + 140, f + 64, 297, 17}, DialogFont(9.75, true),
              centred);
  MakeCaption(lblCopyright, kLegalNotice, Rect{f + 140, f + 88, 297, 45}, DialogFont(8.25, true),
              centred);
  MakeCaption(Label1, "This screen saver is freeware: copy it and pass it on.",
              Rect{f + 96, f + 144, 389, 17}, DialogFont(9.75, false), centred);
  MakeCaption(Label5, "An unofficial tribute, not made or endorsed by the game's makers.",
              Rect{f + 100, f + 164, 385, 17}, DialogFont(8.25, false), centred);
  MakeCaption(Label3, std::string("Questions and problem reports: ") + kSupportContact,
              Rect{f + 100, f + 184, 385, 17}, DialogFont(8.25, false), centred);
  MakeCaption(Label4, "Please pass the program on complete and unchanged.",
              Rect{f + 100, f + 204, 385, 17}, DialogFont(8.25, false), centred);

  cmdOK.Move(f + 408, f + 264, 69, 29);
  cmdOK.SetCaption("OK");
  cmdOK.SetFont(DialogFont(12, true));
  cmdOK.SetDefault(true);
  cmdOK.OnClick = [this] { cmdOK_Click(); };

  // The portrait in a single-line black border, a pixel of the background between them.
  Image1.Move(f + 392, f + 216, 85, 92);
  // The image is composed off-screen: first the part of the form's background that lies under
  // Image1, shifted so it lands at (0, 0), then the border, then the portrait.
  RgbImage framed(85, 92);
  DrawPicture(framed, -Image1.Left(), -Image1.Top(), Picture());
  // For the 85 x 92 image, 84 and 91 are the last column and row, so the border is its outermost
  // pixel ring. An 81 x 88 portrait drawn at (2, 2) ends at column 82 and row 89, which leaves
  // column 83 and row 90 as the one-pixel background gap.
  DrawBox(framed, 0, 0, 84, 91, Rgb(0, 0, 0), false);
  DrawPicture(framed, 2, 2, FormPictureImage(FormPicture::SplashPortrait));
  Image1.SetPicture(std::move(framed));
  // The splash shows the portrait, the about box the button, in the same corner.
  Image1.SetVisible(splash);

  Timer1.SetHandler([this] { Timer1_Timer(); });
  OnKeyDown = [this](int16_t& keyCode, int16_t shift) { Form_KeyDown(keyCode, shift); };
  OnKeyUp = [this](int16_t& keyCode, int16_t shift) { Form_KeyUp(keyCode, shift); };
  // Positions in the client area, inside the drawn frame.
  OnMouseDown = [this](int16_t button, int16_t shift, float x, float y) {
    // The raw positions include the border, so Frame() is subtracted before the handlers see them.
    Form_MouseDown(button, shift, x - static_cast<float>(Frame()), y - static_cast<float>(Frame()));
  };
  OnMouseMove = [this](int16_t button, int16_t shift, float x, float y) {
    Form_MouseMove(button, shift, x - static_cast<float>(Frame()), y - static_cast<float>(Frame()));
  };
  // Stops the timer on unload so it cannot fire into a closed form.
  OnUnload = [this] { Timer1.SetEnabled(false); };

  cmdOK.SetVisible(run.AboutFromDialog);
}

void frmAboutBox::Form_KeyDown(int16_t, int16_t) {
  const RunState& run = TheRun();
  // Keys do nothing in config mode, or while IgnoreKeys is set.
  if (run.ConfigMode || run.IgnoreKeys) return;
  mouse_.Forget();
  EndScreensaver();
}

void frmAboutBox::Form_KeyUp(int16_t, int16_t) {
  RunState& run = TheRun();
  // Releasing a key clears IgnoreKeys, so the press that was being ignored cannot end the run, but
  // the next press can.
  if (!run.ConfigMode && run.IgnoreKeys) run.IgnoreKeys = false;
}

void frmAboutBox::Form_MouseDown(int16_t, int16_t, float, float) {
  if (TheRun().ConfigMode) return;
  if (mouse_.Down()) EndScreensaver();
}

void frmAboutBox::Form_MouseMove(int16_t, int16_t, float x, float y) {
  if (TheRun().ConfigMode) return;
  // Two pixels either way.
  if (mouse_.Move(x, y, 2.0f, 2.0f)) EndScreensaver();
}

void frmAboutBox::Timer1_Timer() {
  // IntroDone is set before the form unloads, so it is already true by the time the form is gone.
  TheRun().IntroDone = true;
  Timer1.SetEnabled(false);
  Unload();
}

void frmAboutBox::cmdOK_Click() {
  Unload();
}

void frmAboutBox::EndScreensaver() {
  if (onEndScreensaver) onEndScreensaver();
}

}  // namespace varnok
