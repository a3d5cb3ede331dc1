#include "about/frm_about_box.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "common/build_config.h"
#include "common/error_reports.h"
#include "common/form_helpers.h"
#include "common/run_state.h"
#include "platform/qt/key_codes.h"

namespace varnok {

const char* const kLegalNotice =
    "Copyright (C) the varnok-saver developers. Free software under the MIT licence, without "
    "any warranty.";

namespace {

// The splash has no caption: no title bar, only the sizable frame, drawn here. The about box of
// the settings dialog has its title bar.
PictureDialogLook AboutLook() {
  const RunState& run = TheRun();
  PictureDialogLook look;
  look.background = FormPicture::AboutBackground;
  look.frameless = !run.AboutFromDialog;
  look.frame = look.frameless ? 4 : 0;
  look.topMost = look.frameless && run.KeepOnTop;
  return look;
}

}  // namespace

frmAboutBox::frmAboutBox() : PictureDialog("frmAboutBox", AboutLook()) {
  const RunState& run = TheRun();
  const bool splash = !run.AboutFromDialog;
  setFont(FormFont(8.25, false));
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);

  const int f = Frame();
  const auto centred = Qt::AlignHCenter | Qt::AlignTop;
  lblVersion = CaptionLabel(this, "lblVersion", QString::fromStdString(VersionLine()), f + 140,
                            f + 64, 297, 17, FormFont(9.75, true), centred);
  lblCopyright = CaptionLabel(this, "lblCopyright", QString::fromLatin1(kLegalNotice), f + 140,
                              f + 88, 297, 45, FormFont(8.25, true), centred);
  Label1 = CaptionLabel(this, "Label1",
                        QStringLiteral("This screen saver is free software (MIT licence)."), f + 96,
                        f + 144, 389, 17, FormFont(9.75, false), centred);
  Label5 = CaptionLabel(this, "Label5",
                        QStringLiteral("An unofficial tribute, not made or endorsed by the game's "
                                       "makers."),
                        f + 100, f + 164, 385, 17, FormFont(8.25, false), centred);
  Label3 = CaptionLabel(
      this, "Label3",
      QStringLiteral("Questions and problem reports: %1").arg(QString::fromLatin1(kSupportContact)),
      f + 100, f + 184, 385, 17, FormFont(8.25, false), centred);
  Label4 = CaptionLabel(this, "Label4",
                        QStringLiteral("Keep the copyright and licence notice with every copy."),
                        f + 100, f + 204, 385, 17, FormFont(8.25, false), centred);

  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setGeometry(f + 408, f + 264, 69, 29);
  cmdOK->setFont(FormFont(12, true));
  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(f + 392, f + 216, 85, 92);
  Image1->setFrameStyle(QFrame::Box | QFrame::Plain);
  Image1->setLineWidth(1);
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setPixmap(QPixmap::fromImage(LoadFormPicture(FormPicture::SplashPortrait)));
  Image1->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The splash shows the portrait, the about box the button, in the same corner.
  Image1->setVisible(splash);

  Timer1.SetHandler([this] { Timer1_Timer(); });

  cmdOK->setVisible(run.AboutFromDialog);
}

void frmAboutBox::Form_KeyDown(int16_t, int16_t) {
  const RunState& run = TheRun();
  if (run.ConfigMode || run.IgnoreKeys) return;
  mouse_.Forget();
  EndScreensaver();
}

void frmAboutBox::Form_KeyUp(int16_t, int16_t) {
  RunState& run = TheRun();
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

void frmAboutBox::OnUnload() {
  Timer1.SetEnabled(false);
}

void frmAboutBox::keyPressEvent(QKeyEvent* e) {
  Form_KeyDown(VirtualKeyFromQt(e->key(), e->modifiers() & Qt::KeypadModifier), 0);
  if (TheRun().AboutFromDialog) QDialog::keyPressEvent(e);
}

void frmAboutBox::keyReleaseEvent(QKeyEvent* e) {
  // A held key repeats as presses only, as on the system the rules were made for.
  if (e->isAutoRepeat()) return;
  Form_KeyUp(VirtualKeyFromQt(e->key(), e->modifiers() & Qt::KeypadModifier), 0);
}

void frmAboutBox::mousePressEvent(QMouseEvent* e) {
  Form_MouseDown(0, 0, static_cast<float>(e->position().x() - Frame()),
                 static_cast<float>(e->position().y() - Frame()));
}

void frmAboutBox::mouseMoveEvent(QMouseEvent* e) {
  Form_MouseMove(0, 0, static_cast<float>(e->position().x() - Frame()),
                 static_cast<float>(e->position().y() - Frame()));
}

// No cancel button: Esc is a key like any other.
void frmAboutBox::reject() {}

}  // namespace varnok
