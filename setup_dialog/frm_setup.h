// The settings dialog: sound on or off and its volume slider, minutes between scene changes, the
// first scene, bitmap stretching and password protection, over the stone-wall picture. OK
// stores the edited values; Cancel stores nothing. The change-password dialog stores the
// password itself, at once.
#pragma once

#include "common/picture_dialog.h"
#include "setup_dialog/slider.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace varnok {

class ClickLabel;
class PictureBox;

class frmSetup : public PictureDialog {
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
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdOrderInfo_Click();
  void cmdPassword_Click();
  void cmdAbout_Click();

  QLabel* Label8;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label4;
  QLabel* Label5;
  QCheckBox* chkPassword;
  ClickLabel* Label3;
  QPushButton* cmdPassword;
  QCheckBox* chkSoundEnabled;
  ClickLabel* Label13;
  PictureBox* picControlContainer;
  QLabel* lblVolume1;
  PictureBox* picVolumeContainer;
  PictureBox* picVolumeHandle;
  QLabel* lblVolume2;
  QLabel* Label15;
  QScrollBar* scrlSceneMinutes;
  QLabel* lblSceneMinutes;
  QLabel* Label6;
  QScrollBar* scrlFirstScene;
  QLabel* lblFirstScene;
  QCheckBox* chkForce800x600;
  ClickLabel* Label12;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  QPushButton* cmdOrderInfo;
  QPushButton* cmdAbout;
  QCheckBox* chkBackgroundNoise;
  QCheckBox* chkThunder;
  QCheckBox* chkSoundEffects;
  ClickLabel* Label9;
  ClickLabel* Label10;
  ClickLabel* Label11;

  Slider VolumeSlider;

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void reject() override;

 private:
  void BuildControls();
  void SetUpSlider();
};

// Check box values as the dialog holds them: 0 or 1.
int16_t CheckValue(const QCheckBox* box);
void SetCheckValue(QCheckBox* box, int16_t value);

}  // namespace varnok
