// The settings dialog: sound on or off and its volume slider, minutes between scene changes, the
// first scene, bitmap stretching and password protection, over the stone-wall picture. OK
// stores the edited values; Cancel stores nothing. The change-password dialog stores the
// password itself, at once.
#pragma once

#include "common/picture_form.h"
#include "platform/forms/controls.h"
#include "setup_dialog/slider.h"

namespace varnok {

class frmSetup : public PictureForm {
 public:
  // Form_Load: lays out the controls and sets up the slider at BackgroundVolume.
  frmSetup();
  // Fills the controls from Settings; their Click and Change events follow, as for a user.
  void LoadSettings();

  void UpdateSoundControlStatus();

  void Form_GotFocus();
  void chkPassword_Click();
  void chkSoundEnabled_Click();
  void Label3_Click();
  void Label13_Click();
  void Label12_Click();
  void Label9_Click();
  void Label10_Click();
  void Label11_Click();
  void scrlSceneMinutes_Change();
  void scrlFirstScene_Change();
  // Button: 1 left, 2 right, 4 middle, as held; x, y in pixels of the box.
  void picVolumeContainer_MouseDown(int16_t button, float x, float y);
  void picVolumeHandle_MouseMove(int16_t button, float x, float y);
  // With the keyboard on the track, the scroll-bar keys move the thumb.
  void picVolumeContainer_KeyDown(int16_t& keyCode, int16_t shift);
  void picVolumeContainer_GotFocus();
  void picVolumeContainer_LostFocus();
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdOrderInfo_Click();
  void cmdPassword_Click();
  void cmdAbout_Click();

  Label Label8{*this, "Label8"};
  Label Label1{*this, "Label1"};
  Label Label2{*this, "Label2"};
  Label Label4{*this, "Label4"};
  Label Label5{*this, "Label5"};
  CheckBox chkBackgroundNoise{*this, "chkBackgroundNoise"};
  CheckBox chkThunder{*this, "chkThunder"};
  CheckBox chkSoundEffects{*this, "chkSoundEffects"};
  Label Label9{*this, "Label9"};
  Label Label10{*this, "Label10"};
  Label Label11{*this, "Label11"};
  CheckBox chkPassword{*this, "chkPassword"};
  Label Label3{*this, "Label3"};
  CommandButton cmdPassword{*this, "cmdPassword"};
  CheckBox chkSoundEnabled{*this, "chkSoundEnabled"};
  Label Label13{*this, "Label13"};
  PictureBox picControlContainer{*this, "picControlContainer"};
  Label lblVolume1{picControlContainer, "lblVolume1"};
  PictureBox picVolumeContainer{picControlContainer, "picVolumeContainer"};
  PictureBox picVolumeHandle{picVolumeContainer, "picVolumeHandle"};
  Label lblVolume2{picControlContainer, "lblVolume2"};
  Label Label15{*this, "Label15"};
  HScrollBar scrlSceneMinutes{*this, "scrlSceneMinutes"};
  Label lblSceneMinutes{*this, "lblSceneMinutes"};
  Label Label6{*this, "Label6"};
  HScrollBar scrlFirstScene{*this, "scrlFirstScene"};
  Label lblFirstScene{*this, "lblFirstScene"};
  CheckBox chkForce800x600{*this, "chkForce800x600"};
  Label Label12{*this, "Label12"};
  CommandButton cmdOK{*this, "cmdOK"};
  CommandButton cmdCancel{*this, "cmdCancel"};
  CommandButton cmdOrderInfo{*this, "cmdOrderInfo"};
  CommandButton cmdAbout{*this, "cmdAbout"};

  Slider VolumeSlider;

 private:
  void BuildControls();
  void SetUpSlider();
  // The dotted mark around the track while it has the keyboard (drawn on the box around it).
  void ShowVolumeFocus(bool on);
};

// The colour of the "Volume" caption while sound is on: the 3D dark shadow, or the classic
// scheme's RGB 64, 64, 64 where the desktop's is so light (near grey 128) that it would look
// like the greyed caption.
Colour VolumeCaptionOnColour();

}  // namespace varnok
