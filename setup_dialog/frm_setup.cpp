#include "setup_dialog/frm_setup.h"

#include <cstdlib>

#include "about/splash.h"
#include "common/build_config.h"
#include "common/error_reports.h"
#include "common/form_layout.h"
#include "common/preferences.h"
#include "common/run_state.h"
#include "password/frm_password.h"
#include "platform/errors.h"
#include "platform/forms/backend.h"
#include "platform/numeric.h"
#include "settings/read_ini_file.h"
#include "settings/settings_table.h"
#include "setup_dialog/readme_viewer.h"

namespace varnok {

namespace {

// 0 becomes 1, anything else 0.
void Toggle(CheckBox& box) {
  box.SetValue(box.Value() == 0 ? 1 : 0);
}

// A caption beside a check box: white on the picture, greyed while disabled.
void LabelFor(Label& label, const char* text, Rect place, const Font& font) {
  MakeCaption(label, text, place, font);
  label.SetDisabledForeColor(Rgb(150, 150, 150));
}

// A centred caption that sizes itself to its one line of text, about the middle of its place.
void TitleLine(Label& label, const char* text, Rect place, double points) {
  MakeCaption(label, text, place, DialogFont(points, true), Alignment::Center);
  label.SetWordWrap(false);
  const Size fits = Forms().TextSize(label.GetFont(), text);
  const int width = fits.width + 2;
  const double middle = place.left + place.width / 2.0;
  label.Move(static_cast<int>(RoundHalfEven(middle - width / 2.0)), place.top, width,
             std::max(place.height, fits.height));
}

// The number boxes beside the scroll bars.
void NumberBox(Label& label, int x, int y) {
  label.Move(x, y, 33, 17);
  label.SetFont(DialogFont(9.75, true));
  label.SetAlignment(Alignment::Center);
  label.SetCentredVertically(true);
  label.SetOpaque(true);
  label.SetBackColor(Rgb(255, 255, 255));
  label.SetForeColor(Rgb(0, 0, 0));
}

void ScrollBar(HScrollBar& bar, int x, int y, int max, int value) {
  bar.Move(x, y, 61, 17);
  bar.SetMin(0);
  bar.SetMax(max);
  bar.SetSmallChange(1);
  bar.SetLargeChange(10);
  bar.SetValue(value);
}

void Button(CommandButton& button, const char* text, int x, int y, int w, int h) {
  button.SetCaption(text);
  button.Move(x, y, w, h);
}

// A fixed dialog frame with the caption only (no system menu, no minimise or maximise) around a
// client area that shows the stone wall down to the top of its last 40 rows.
PictureFormLook SetupLook() {
  PictureFormLook look;
  look.background = FormPicture::SetupBackground;
  look.frameless = false;
  look.title = kSetupCaption;
  look.size = {339, 382};
  return look;
}

}  // namespace

Colour VolumeCaptionOnColour() {
  const Colour dark = Forms().GetSystemColour(SystemColour::DarkShadow3D);
  auto nearGrey128 = [](int v) { return std::abs(v - 128) <= 32; };
  if (nearGrey128(Red(dark)) && nearGrey128(Green(dark)) && nearGrey128(Blue(dark))) {
    return Rgb(64, 64, 64);
  }
  return dark;
}

frmSetup::frmSetup() : PictureForm("frmSetup", SetupLook()) {
  SetFont(DialogFont(8.25, true));
  SetBackColor(Rgb(192, 192, 192));
  BuildControls();
  SetUpSlider();
  Forms().SetWaitCursor(true);
  CenterForm(*this);
  UpdateSoundControlStatus();
  Forms().SetWaitCursor(false);
}

void frmSetup::BuildControls() {
  const Font bold = GetFont();
  TitleLine(Label8, "The Unofficial", {64, 4, 234, 16}, 9.75);
  TitleLine(Label1, "Varnok II Screensaver", {104, 20, 150, 16}, 9.75);
  TitleLine(Label2, "A fan-made screen saver, free to share.", {60, 44, 219, 13}, 8.25);
  TitleLine(Label4, "Varnok is a trademark of its owners;", {82, 60, 175, 13}, 8.25);
  TitleLine(Label5, "this work is not made or endorsed by them.", {67, 76, 205, 13}, 8.25);

  // Hidden: they carry stored values the dialog does not offer.
  chkBackgroundNoise.Move(12, 28, 13, 13);
  chkThunder.Move(12, 48, 13, 13);
  chkSoundEffects.Move(12, 68, 13, 13);
  LabelFor(Label9, "Background Noises", {32, 28, 113, 17}, bold);
  LabelFor(Label10, "Thunder", {32, 48, 109, 17}, bold);
  LabelFor(Label11, "Other Sounds", {32, 64, 109, 17}, bold);
  for (CheckBox* box : {&chkBackgroundNoise, &chkThunder, &chkSoundEffects}) {
    box->SetValue(1);
    box->SetVisible(false);
  }
  for (Label* label : {&Label9, &Label10, &Label11}) label->SetVisible(false);

  chkPassword.Move(36, 126, 13, 13);
  LabelFor(Label3, "Password Protected", {56, 126, 125, 17}, bold);
  Button(cmdPassword, "Set Password...", 192, 124, 113, 21);
  cmdPassword.SetEnabled(false);

  chkSoundEnabled.Move(44, 172, 13, 13);
  // The caption is there for screen readers; the box is too narrow for it to show.
  chkSoundEnabled.SetCaption("Enable Sound");
  chkSoundEnabled.SetValue(1);
  LabelFor(Label13, "Enable Sounds", {64, 168, 53, 33}, bold);

  picControlContainer.Move(140, 168, 169, 37);
  picControlContainer.SetBorder(true);
  const Font regular = DialogFont(8.25, false);
  lblVolume1.SetCaption("Label1");
  lblVolume1.SetFont(regular);
  lblVolume1.Move(4, 4, 21, 21);
  picVolumeContainer.Move(56, 4, 105, 21);
  picVolumeHandle.Move(8, 4, 13, 13);
  lblVolume2.SetCaption("Label2");
  lblVolume2.SetFont(regular);
  lblVolume2.Move(152, 4, 13, 17);

  MakeCaption(Label15, "Minutes Between Scene Changes:", {8, 224, 205, 17}, bold, Alignment::Right);
  ScrollBar(scrlSceneMinutes, 220, 224, 60, 60);
  NumberBox(lblSceneMinutes, 284, 224);
  MakeCaption(Label6, "Begin With Scene Number:", {8, 248, 205, 17}, bold, Alignment::Right);
  ScrollBar(scrlFirstScene, 220, 248, 1, 1);
  NumberBox(lblFirstScene, 284, 248);

  chkForce800x600.Move(80, 280, 14, 13);
  LabelFor(Label12, "Disable Bitmap Stretching", {100, 280, 153, 17}, bold);

  Button(cmdOK, "OK", 16, 336, 65, 21);
  cmdOK.SetDefault(true);
  Button(cmdCancel, "Cancel", 96, 336, 65, 21);
  Button(cmdOrderInfo, "Help", 176, 336, 65, 21);
  Button(cmdAbout, "About", 256, 336, 65, 21);
  // Esc presses About, which is the cancel button here; Cancel itself needs a click.
  cmdAbout.SetCancel(true);

  for (Label* caption : {&Label3, &Label15, &Label6, &Label12}) FitOnOneLine(*caption);

  // The Tab key goes down the dialog, the volume slider and the scroll bars included, then
  // along the buttons. The slider takes the keyboard so that the volume can be set without a
  // mouse.
  picVolumeContainer.SetTakesFocus(true);
  Control* order[] = {&chkPassword,      &cmdPassword,    &chkSoundEnabled, &picVolumeContainer,
                      &scrlSceneMinutes, &scrlFirstScene, &chkForce800x600, &cmdOK,
                      &cmdCancel,        &cmdOrderInfo,   &cmdAbout};
  for (size_t i = 0; i < std::size(order); ++i) order[i]->SetTabIndex(static_cast<int>(i));

  OnGotFocus = [this] { Form_GotFocus(); };
  chkPassword.OnClick = [this] { chkPassword_Click(); };
  chkSoundEnabled.OnClick = [this] { chkSoundEnabled_Click(); };
  Label3.OnClick = [this] { Label3_Click(); };
  Label13.OnClick = [this] { Label13_Click(); };
  Label12.OnClick = [this] { Label12_Click(); };
  Label9.OnClick = [this] { Label9_Click(); };
  Label10.OnClick = [this] { Label10_Click(); };
  Label11.OnClick = [this] { Label11_Click(); };
  scrlSceneMinutes.OnChange = [this] { scrlSceneMinutes_Change(); };
  scrlFirstScene.OnChange = [this] { scrlFirstScene_Change(); };
  picVolumeContainer.OnMouseDown = [this](int16_t button, int16_t, float x, float y) {
    picVolumeContainer_MouseDown(button, x, y);
  };
  picVolumeHandle.OnMouseMove = [this](int16_t button, int16_t, float x, float y) {
    picVolumeHandle_MouseMove(button, x, y);
  };
  picVolumeContainer.OnKeyDown = [this](int16_t& keyCode, int16_t shift) {
    picVolumeContainer_KeyDown(keyCode, shift);
  };
  picVolumeContainer.OnGotFocus = [this] { picVolumeContainer_GotFocus(); };
  picVolumeContainer.OnLostFocus = [this] { picVolumeContainer_LostFocus(); };
  cmdOK.OnClick = [this] { cmdOK_Click(); };
  cmdCancel.OnClick = [this] { cmdCancel_Click(); };
  cmdOrderInfo.OnClick = [this] { cmdOrderInfo_Click(); };
  cmdPassword.OnClick = [this] { cmdPassword_Click(); };
  cmdAbout.OnClick = [this] { cmdAbout_Click(); };
  cmdOK.SetFocus();
}

void frmSetup::SetUpSlider() {
  VolumeSlider.SetDirection(-1);
  VolumeSlider.SetMovement(-1);
  VolumeSlider.SetNumMarks(5);
  VolumeSlider.SetStyle(2);
  // The caption goes left of the track and must not run past the box's left edge.
  const std::string caption = "Volume";
  const std::string designText = lblVolume1.Caption();
  const Rect designPlace = lblVolume1.Bounds();
  lblVolume1.SetCaption(caption);
  lblVolume1.Resize(picVolumeContainer.Left() - 15 - 2, designPlace.height);
  FitOnOneLine(lblVolume1);
  lblVolume1.SetCaption(designText);
  lblVolume1.Move(designPlace.left, designPlace.top, designPlace.width, designPlace.height);
  VolumeSlider.NewSlider(&picControlContainer, &picVolumeContainer, &picVolumeHandle, &lblVolume1,
                         &lblVolume2, caption, "");
  VolumeSlider.SetMin(kVolumeMin);
  VolumeSlider.SetMax(kVolumeMax);
  VolumeSlider.SetValue(ToInt16(VolumeFromBackgroundVolume(Prefs().BackgroundVolume)));
  VolumeSlider.OnSlide = [this] {
    Prefs().BackgroundVolume = BackgroundVolumeFromVolume(VolumeSlider.Value());
  };
}

void frmSetup::LoadSettings() {
  const SettingsRecord& s = Prefs().Settings;
  chkSoundEffects.SetValue(s.SoundEffects != 0 ? 1 : 0);
  chkBackgroundNoise.SetValue(s.BackgroundNoise != 0 ? 1 : 0);
  chkThunder.SetValue(s.Thunder != 0 ? 1 : 0);
  chkForce800x600.SetValue(s.Force800x600 != 0 ? 1 : 0);
  chkSoundEnabled.SetValue(s.SoundEnabled != 0 ? 1 : 0);
  scrlSceneMinutes.SetValue(s.SceneMinutes);
  lblSceneMinutes.SetCaption(SceneMinutesLabel(s.SceneMinutes));
  scrlFirstScene.SetMax(5);
  scrlFirstScene.SetValue(s.FirstScene);
  lblFirstScene.SetCaption(FirstSceneLabel(s.FirstScene));
  chkPassword.SetValue(s.PWProtected == 1 ? 1 : 0);
}

void frmSetup::UpdateSoundControlStatus() {
  const bool on = chkSoundEnabled.Value() != 0;
  for (Control* c : std::initializer_list<Control*>{
           &chkBackgroundNoise, &chkThunder, &chkSoundEffects, &picVolumeHandle,
           &picVolumeContainer, &Label9, &Label10, &Label11}) {
    c->SetEnabled(on);
  }
  lblVolume1.SetForeColor(on ? VolumeCaptionOnColour() : Rgb(128, 128, 128));
}

void frmSetup::Form_GotFocus() {
  cmdOK.SetFocus();
}

void frmSetup::chkPassword_Click() {
  cmdPassword.SetEnabled(chkPassword.Value() != 0);
}

void frmSetup::chkSoundEnabled_Click() {
  UpdateSoundControlStatus();
}

void frmSetup::Label3_Click() {
  if (chkPassword.Value() == 0) {
    cmdPassword.SetEnabled(true);
    chkPassword.SetValue(1);
  } else {
    cmdPassword.SetEnabled(false);
    chkPassword.SetValue(0);
  }
}

void frmSetup::Label13_Click() {
  Toggle(chkSoundEnabled);
  UpdateSoundControlStatus();
}

void frmSetup::Label12_Click() {
  Toggle(chkForce800x600);
}
void frmSetup::Label9_Click() {
  Toggle(chkBackgroundNoise);
}
void frmSetup::Label10_Click() {
  Toggle(chkThunder);
}
void frmSetup::Label11_Click() {
  Toggle(chkSoundEffects);
}

void frmSetup::scrlSceneMinutes_Change() {
  lblSceneMinutes.SetCaption(SceneMinutesLabel(scrlSceneMinutes.Value()));
}

void frmSetup::scrlFirstScene_Change() {
  lblFirstScene.SetCaption(FirstSceneLabel(scrlFirstScene.Value()));
}

void frmSetup::picVolumeContainer_MouseDown(int16_t button, float x, float y) {
  if (button != 1) return;
  VolumeSlider.SlideMove(ToInt16(x - picVolumeHandle.Left()), ToInt16(y - picVolumeHandle.Top()));
}

void frmSetup::picVolumeHandle_MouseMove(int16_t button, float x, float y) {
  if (button != 1) return;
  VolumeSlider.SlideMove(ToInt16(x), ToInt16(y));
}

void frmSetup::picVolumeContainer_KeyDown(int16_t& keyCode, int16_t shift) {
  if ((shift & (kCtrlMask | kAltMask)) != 0) return;
  // Thumb pixels: a small step is about the run's keypad volume step (2.5 dB), a large one a
  // tick mark's spacing.
  constexpr int kSmallStep = 6;
  constexpr int kLargeStep = 24;
  int by = 0;
  switch (keyCode) {
    case kVkLeft:
    case kVkUp:
      by = -kSmallStep;
      break;
    case kVkRight:
    case kVkDown:
      by = kSmallStep;
      break;
    case kVkPrior:
      by = -kLargeStep;
      break;
    case kVkNext:
      by = kLargeStep;
      break;
    case kVkHome:
      by = -picVolumeContainer.Width();
      break;
    case kVkEnd:
      by = picVolumeContainer.Width();
      break;
    default:
      return;
  }
  keyCode = 0;
  // The thumb's centre is 5 pixels in from its left edge: a move relative to it.
  VolumeSlider.SlideMove(ToInt16(5 + by), 0);
}

void frmSetup::picVolumeContainer_GotFocus() {
  ShowVolumeFocus(true);
}

void frmSetup::picVolumeContainer_LostFocus() {
  ShowVolumeFocus(false);
}

void frmSetup::ShowVolumeFocus(bool on) {
  PictureBox& box = picControlContainer;
  const Colour before = box.ForeColor();
  box.SetForeColor(on ? Rgb(0, 0, 0) : box.BackColor());
  // Every other pixel of the line one pixel outside the track.
  const int left = picVolumeContainer.Left() - 1, top = picVolumeContainer.Top() - 1;
  const int right = picVolumeContainer.Left() + picVolumeContainer.Width();
  const int bottom = picVolumeContainer.Top() + picVolumeContainer.Height();
  for (int x = left; x <= right; x += 2) {
    box.Line(x, top, x + 1, top);
    box.Line(x, bottom, x + 1, bottom);
  }
  for (int y = top; y <= bottom; y += 2) {
    box.Line(left, y, left + 1, y);
    box.Line(right, y, right + 1, y);
  }
  box.SetForeColor(before);
}

void frmSetup::cmdOK_Click() {
  if (Unloaded()) return;
  SettingsRecord& s = Prefs().Settings;
  const int16_t protectedBefore = s.PWProtected;
  try {
    const int16_t chosen = chkPassword.Value();
    s.BackgroundNoise = chkBackgroundNoise.Value();
    s.Thunder = chkThunder.Value();
    s.SoundEffects = chkSoundEffects.Value();
    s.Force800x600 = chkForce800x600.Value();
    s.SoundEnabled = chkSoundEnabled.Value();
    s.SceneMinutes = scrlSceneMinutes.Value();
    s.FirstScene = scrlFirstScene.Value();
    SaveDialogSettings(chosen);
  } catch (const VbError& e) {
    // The dialog stays open with the user's choices, so OK can be tried again or Cancel
    // pressed; what the store held before is still there.
    s.PWProtected = protectedBefore;
    ShowErrorBox(GeneralReport(e.number(), ErrorDescription(e.number()), " in cmdOK_Click", false));
    return;
  }
  Unload();
}

void frmSetup::cmdCancel_Click() {
  Unload();
}

void frmSetup::cmdOrderInfo_Click() {
  OpenReadme(Prefs().InstallPath + "readme.wri", this);
}

void frmSetup::cmdPassword_Click() {
  if (ShowChangePassword(this)) cmdOK.SetFocus();
}

void frmSetup::cmdAbout_Click() {
  ShowAboutBoxModal();
}

}  // namespace varnok
