#include "setup_dialog/frm_setup.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

#include "about/splash.h"
#include "common/build_config.h"
#include "common/error_reports.h"
#include "common/form_helpers.h"
#include "common/preferences.h"
#include "common/run_state.h"
#include "password/frm_password.h"
#include "platform/errors.h"
#include "platform/numeric.h"
#include "settings/read_ini_file.h"
#include "settings/settings_table.h"
#include "setup_dialog/click_label.h"
#include "setup_dialog/picture_box.h"
#include "setup_dialog/readme_viewer.h"

namespace varnok {

int16_t CheckValue(const QCheckBox* box) {
  return box->isChecked() ? 1 : 0;
}

void SetCheckValue(QCheckBox* box, int16_t value) {
  box->setChecked(value != 0);
}

namespace {

// 0 becomes 1, anything else 0.
void Toggle(QCheckBox* box) {
  SetCheckValue(box, CheckValue(box) == 0 ? 1 : 0);
}

QCheckBox* CheckBox(QWidget* parent, const char* name, int x, int y, int w, int h) {
  auto* box = new QCheckBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(x, y, w, h);
  return box;
}

ClickLabel* LabelFor(QWidget* parent, const char* name, const QString& text, int x, int y, int w,
                     int h, const QFont& font, Qt::Alignment align = Qt::AlignLeft) {
  auto* label = new ClickLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(font);
  label->setAlignment(align | Qt::AlignTop);
  label->setWordWrap(true);
  label->setAttribute(Qt::WA_TranslucentBackground);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, Qt::white);
  pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(150, 150, 150));
  label->setPalette(pal);
  label->setGeometry(x, y, w, h);
  return label;
}

// A centred caption that sizes itself to its one line of text, about the middle of its place.
QLabel* TitleLine(QWidget* parent, const char* name, const QString& text, int x, int y, int w,
                  int h, double points) {
  QLabel* label = CaptionLabel(parent, name, text, x, y, w, h, FormFont(points, true),
                               Qt::AlignHCenter | Qt::AlignTop);
  label->setWordWrap(false);
  const QFontMetrics fm(label->font());
  const int width = fm.horizontalAdvance(text) + 2;
  const double middle = x + w / 2.0;
  label->setGeometry(static_cast<int>(RoundHalfEven(middle - width / 2.0)), y, width,
                     std::max(h, fm.height()));
  return label;
}

// The number boxes beside the scroll bars.
QLabel* NumberBox(QWidget* parent, const char* name, int x, int y) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(x, y, 33, 17);
  label->setFont(FormFont(9.75, true));
  label->setAlignment(Qt::AlignCenter);
  label->setAutoFillBackground(true);
  QPalette pal = label->palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(pal);
  return label;
}

QScrollBar* ScrollBar(QWidget* parent, const char* name, int x, int y, int max, int value) {
  auto* bar = new QScrollBar(Qt::Horizontal, parent);
  bar->setObjectName(QString::fromLatin1(name));
  bar->setGeometry(x, y, 61, 17);
  bar->setRange(0, max);
  bar->setSingleStep(1);
  bar->setPageStep(10);
  bar->setValue(value);
  // Qt's scroll bars take the arrow keys the vertical way round; here Right means more.
  bar->setInvertedControls(false);
  return bar;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text, int x, int y, int w,
                    int h) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(x, y, w, h);
  return button;
}

int16_t ButtonsHeld(const QMouseEvent* e) {
  int16_t held = 0;
  if (e->buttons() & Qt::LeftButton) held |= 1;
  if (e->buttons() & Qt::RightButton) held |= 2;
  if (e->buttons() & Qt::MiddleButton) held |= 4;
  return held;
}

}  // namespace

namespace {
// A fixed dialog frame with the caption only (no system menu, no minimise or maximise) around a
// client area that shows the stone wall down to the top of its last 40 rows.
PictureDialogLook SetupLook() {
  PictureDialogLook look;
  look.background = FormPicture::SetupBackground;
  look.frameless = false;
  look.title = QString::fromLatin1(kSetupCaption);
  look.size = QSize(339, 382);
  return look;
}
}  // namespace

frmSetup::frmSetup() : PictureDialog("frmSetup", SetupLook()) {
  setWindowModality(Qt::ApplicationModal);
  setFont(FormFont(8.25, true));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(192, 192, 192));
  setPalette(pal);
  BuildControls();
  SetUpSlider();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  CenterForm(*this);
  UpdateSoundControlStatus();
  QApplication::restoreOverrideCursor();
}

void frmSetup::BuildControls() {
  const QFont bold = font();
  Label8 = TitleLine(this, "Label8", QStringLiteral("The Unofficial"), 64, 4, 234, 16, 9.75);
  Label1 =
      TitleLine(this, "Label1", QStringLiteral("Varnok II Screensaver"), 104, 20, 150, 16, 9.75);
  Label2 = TitleLine(this, "Label2", QStringLiteral("A fan-made screen saver, free to share."), 60,
                     44, 219, 13, 8.25);
  Label4 = TitleLine(this, "Label4", QStringLiteral("Varnok is a trademark of its owners;"), 82, 60,
                     175, 13, 8.25);
  Label5 = TitleLine(this, "Label5", QStringLiteral("this work is not made or endorsed by them."),
                     67, 76, 205, 13, 8.25);

  // Hidden: they carry stored values the dialog does not offer.
  chkBackgroundNoise = CheckBox(this, "chkBackgroundNoise", 12, 28, 13, 13);
  chkThunder = CheckBox(this, "chkThunder", 12, 48, 13, 13);
  chkSoundEffects = CheckBox(this, "chkSoundEffects", 12, 68, 13, 13);
  Label9 = LabelFor(this, "Label9", QStringLiteral("Background Noises"), 32, 28, 113, 17, bold);
  Label10 = LabelFor(this, "Label10", QStringLiteral("Thunder"), 32, 48, 109, 17, bold);
  Label11 = LabelFor(this, "Label11", QStringLiteral("Other Sounds"), 32, 64, 109, 17, bold);
  for (QCheckBox* box : {chkBackgroundNoise, chkThunder, chkSoundEffects}) {
    box->setChecked(true);
    box->hide();
  }
  for (QLabel* label : {Label9, Label10, Label11}) label->hide();

  chkPassword = CheckBox(this, "chkPassword", 36, 126, 13, 13);
  Label3 = LabelFor(this, "Label3", QStringLiteral("Password Protected"), 56, 126, 125, 17, bold);
  cmdPassword = Button(this, "cmdPassword", QStringLiteral("Set Password..."), 192, 124, 113, 21);
  cmdPassword->setEnabled(false);

  chkSoundEnabled = CheckBox(this, "chkSoundEnabled", 44, 172, 13, 13);
  // The caption is there for screen readers; the box is too narrow for it to show.
  chkSoundEnabled->setText(QStringLiteral("Enable Sound"));
  chkSoundEnabled->setChecked(true);
  Label13 = LabelFor(this, "Label13", QStringLiteral("Enable Sounds"), 64, 168, 53, 33, bold);

  picControlContainer = new PictureBox(this, "picControlContainer");
  picControlContainer->setGeometry(140, 168, 169, 37);
  picControlContainer->SetBorder(true);
  const QPoint inner = picControlContainer->ClientOrigin();
  const QFont regular = FormFont(8.25, false);
  lblVolume1 = new QLabel(QStringLiteral("Label1"), picControlContainer);
  lblVolume1->setObjectName(QStringLiteral("lblVolume1"));
  lblVolume1->setFont(regular);
  lblVolume1->setGeometry(QRect(inner + QPoint(4, 4), QSize(21, 21)));
  picVolumeContainer = new PictureBox(picControlContainer, "picVolumeContainer");
  picVolumeContainer->setGeometry(QRect(inner + QPoint(56, 4), QSize(105, 21)));
  picVolumeHandle = new PictureBox(picVolumeContainer, "picVolumeHandle");
  picVolumeHandle->setGeometry(8, 4, 13, 13);
  lblVolume2 = new QLabel(QStringLiteral("Label2"), picControlContainer);
  lblVolume2->setObjectName(QStringLiteral("lblVolume2"));
  lblVolume2->setFont(regular);
  lblVolume2->setGeometry(QRect(inner + QPoint(152, 4), QSize(13, 17)));

  Label15 = CaptionLabel(this, "Label15", QStringLiteral("Minutes Between Scene Changes:"), 8, 224,
                         205, 17, bold, Qt::AlignRight | Qt::AlignTop);
  scrlSceneMinutes = ScrollBar(this, "scrlSceneMinutes", 220, 224, 60, 60);
  lblSceneMinutes = NumberBox(this, "lblSceneMinutes", 284, 224);
  Label6 = CaptionLabel(this, "Label6", QStringLiteral("Begin With Scene Number:"), 8, 248, 205, 17,
                        bold, Qt::AlignRight | Qt::AlignTop);
  scrlFirstScene = ScrollBar(this, "scrlFirstScene", 220, 248, 1, 1);
  lblFirstScene = NumberBox(this, "lblFirstScene", 284, 248);

  chkForce800x600 = CheckBox(this, "chkForce800x600", 80, 280, 14, 13);
  Label12 = LabelFor(this, "Label12", QStringLiteral("Disable Bitmap Stretching"), 100, 280, 153,
                     17, bold);

  cmdOK = Button(this, "cmdOK", QStringLiteral("OK"), 16, 336, 65, 21);
  cmdOK->setDefault(true);
  cmdCancel = Button(this, "cmdCancel", QStringLiteral("Cancel"), 96, 336, 65, 21);
  cmdOrderInfo = Button(this, "cmdOrderInfo", QStringLiteral("Help"), 176, 336, 65, 21);
  cmdAbout = Button(this, "cmdAbout", QStringLiteral("About"), 256, 336, 65, 21);

  for (QLabel* caption : std::initializer_list<QLabel*>{Label3, Label15, Label6, Label12}) {
    FitOnOneLine(caption);
  }

  // The Tab key goes down the dialog, then along the buttons.
  QWidget* order[] = {chkPassword,    cmdPassword,     chkSoundEnabled, scrlSceneMinutes,
                      scrlFirstScene, chkForce800x600, cmdOK,           cmdCancel,
                      cmdOrderInfo,   cmdAbout};
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

  connect(chkPassword, &QCheckBox::toggled, this, [this] { chkPassword_Click(); });
  connect(chkSoundEnabled, &QCheckBox::toggled, this, [this] { chkSoundEnabled_Click(); });
  Label3->onClick = [this] { Label3_Click(); };
  Label13->onClick = [this] { Label13_Click(); };
  Label12->onClick = [this] { Label12_Click(); };
  Label9->onClick = [this] { Label9_Click(); };
  Label10->onClick = [this] { Label10_Click(); };
  Label11->onClick = [this] { Label11_Click(); };
  connect(scrlSceneMinutes, &QScrollBar::valueChanged, this, [this] { scrlSceneMinutes_Change(); });
  connect(scrlFirstScene, &QScrollBar::valueChanged, this, [this] { scrlFirstScene_Change(); });
  picVolumeContainer->onMouseDown = [this](QMouseEvent* e, float x, float y) {
    // The button pressed, alone: a press while another is held is not a left press.
    const int16_t held = ButtonsHeld(e);
    picVolumeContainer_MouseDown(e->button() == Qt::LeftButton && held == 1 ? 1 : held, x, y);
  };
  picVolumeHandle->onMouseMove = [this](QMouseEvent* e, float x, float y) {
    picVolumeHandle_MouseMove(ButtonsHeld(e), x, y);
  };
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  connect(cmdOrderInfo, &QPushButton::clicked, this, [this] { cmdOrderInfo_Click(); });
  connect(cmdPassword, &QPushButton::clicked, this, [this] { cmdPassword_Click(); });
  connect(cmdAbout, &QPushButton::clicked, this, [this] { cmdAbout_Click(); });
  cmdOK->setFocus(Qt::OtherFocusReason);
}

void frmSetup::SetUpSlider() {
  VolumeSlider.SetDirection(-1);
  VolumeSlider.SetMovement(-1);
  VolumeSlider.SetNumMarks(5);
  VolumeSlider.SetStyle(2);
  // The caption goes left of the track and must not run past the box's left edge.
  const QString caption = QStringLiteral("Volume");
  const QString designText = lblVolume1->text();
  const QRect designPlace = lblVolume1->geometry();
  lblVolume1->setText(caption);
  lblVolume1->resize(picVolumeContainer->x() - 15 - 2 - picControlContainer->ClientOrigin().x(),
                     designPlace.height());
  FitOnOneLine(lblVolume1);
  lblVolume1->setText(designText);
  lblVolume1->setGeometry(designPlace);
  VolumeSlider.NewSlider(picControlContainer, picVolumeContainer, picVolumeHandle, lblVolume1,
                         lblVolume2, caption, QString());
  VolumeSlider.SetMin(kVolumeMin);
  VolumeSlider.SetMax(kVolumeMax);
  VolumeSlider.SetValue(ToInt16(VolumeFromBackgroundVolume(Prefs().BackgroundVolume)));
}

void frmSetup::LoadSettings() {
  const SettingsRecord& s = Prefs().Settings;
  SetCheckValue(chkSoundEffects, s.SoundEffects);
  SetCheckValue(chkBackgroundNoise, s.BackgroundNoise);
  SetCheckValue(chkThunder, s.Thunder);
  SetCheckValue(chkForce800x600, s.Force800x600);
  SetCheckValue(chkSoundEnabled, s.SoundEnabled);
  scrlSceneMinutes->setValue(s.SceneMinutes);
  lblSceneMinutes->setText(QString::fromStdString(SceneMinutesLabel(s.SceneMinutes)));
  scrlFirstScene->setMaximum(5);
  scrlFirstScene->setValue(s.FirstScene);
  lblFirstScene->setText(QString::fromStdString(FirstSceneLabel(s.FirstScene)));
  SetCheckValue(chkPassword, s.PWProtected == 1 ? 1 : 0);
}

void frmSetup::UpdateSoundControlStatus() {
  const bool on = CheckValue(chkSoundEnabled) != 0;
  for (QWidget* w : std::initializer_list<QWidget*>{chkBackgroundNoise, chkThunder, chkSoundEffects,
                                                    picVolumeHandle, picVolumeContainer, Label9,
                                                    Label10, Label11}) {
    w->setEnabled(on);
  }
  QPalette pal = lblVolume1->palette();
  const QColor text = on ? Slider::SystemColours().darkShadow : QColor(128, 128, 128);
  pal.setColor(QPalette::WindowText, text);
  lblVolume1->setPalette(pal);
}

void frmSetup::Form_GotFocus() {
  cmdOK->setFocus(Qt::OtherFocusReason);
}

void frmSetup::chkPassword_Click() {
  cmdPassword->setEnabled(CheckValue(chkPassword) != 0);
}

void frmSetup::chkSoundEnabled_Click() {
  UpdateSoundControlStatus();
}

void frmSetup::Label3_Click() {
  if (CheckValue(chkPassword) == 0) {
    cmdPassword->setEnabled(true);
    SetCheckValue(chkPassword, 1);
  } else {
    cmdPassword->setEnabled(false);
    SetCheckValue(chkPassword, 0);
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
  lblSceneMinutes->setText(QString::fromStdString(SceneMinutesLabel(scrlSceneMinutes->value())));
}

void frmSetup::scrlFirstScene_Change() {
  lblFirstScene->setText(QString::fromStdString(FirstSceneLabel(scrlFirstScene->value())));
}

void frmSetup::picVolumeContainer_MouseDown(int16_t button, float x, float y) {
  if (button != 1) return;
  VolumeSlider.SlideMove(ToInt16(x - picVolumeHandle->x()), ToInt16(y - picVolumeHandle->y()));
  Prefs().BackgroundVolume = BackgroundVolumeFromVolume(VolumeSlider.Value());
}

void frmSetup::picVolumeHandle_MouseMove(int16_t button, float x, float y) {
  if (button != 1) return;
  VolumeSlider.SlideMove(ToInt16(x), ToInt16(y));
  Prefs().BackgroundVolume = BackgroundVolumeFromVolume(VolumeSlider.Value());
}

void frmSetup::cmdOK_Click() {
  if (Unloaded()) return;
  SettingsRecord& s = Prefs().Settings;
  const int16_t protectedBefore = s.PWProtected;
  try {
    const int16_t chosen = CheckValue(chkPassword);
    if (chosen != s.PWProtected) SaveProtection(chosen);
    s.BackgroundNoise = CheckValue(chkBackgroundNoise);
    s.Thunder = CheckValue(chkThunder);
    s.SoundEffects = CheckValue(chkSoundEffects);
    s.Force800x600 = CheckValue(chkForce800x600);
    s.SoundEnabled = CheckValue(chkSoundEnabled);
    s.SceneMinutes = scrlSceneMinutes->value();
    s.FirstScene = scrlFirstScene->value();
    SaveDialogSettings();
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
  OpenReadme(Prefs().InstallPath + "readme.wri", nullptr);
}

void frmSetup::cmdPassword_Click() {
  if (ShowChangePassword(this)) cmdOK->setFocus(Qt::OtherFocusReason);
}

void frmSetup::cmdAbout_Click() {
  ShowAboutBoxModal();
}

void frmSetup::focusInEvent(QFocusEvent* e) {
  QDialog::focusInEvent(e);
  Form_GotFocus();
}

// Esc presses About, which is the cancel button here; Cancel itself needs a click.
void frmSetup::reject() {
  cmdAbout_Click();
}

}  // namespace varnok
