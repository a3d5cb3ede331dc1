#include "about/frm_about_box.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <cmath>

#include "platform/numeric.h"
#include "startup/build_config.h"
#include "startup/end_screensaver.h"
#include "startup/error_reports.h"
#include "startup/form_helpers.h"
#include "startup/form_pictures.h"
#include "startup/run_state.h"
#include "startup/saver_input.h"

namespace varnok {

const char* const kLegalNotice =
    "Copyright (C) the varnok-saver developers. Freeware, given as it is, without any warranty.";

namespace {

frmAboutBox* g_shownBox = nullptr;  // the box whose EndScreensaver puts it back on top

void MakeShownBoxTopMost() {
  if (g_shownBox && !g_shownBox->Unloaded()) MakeTopMost(*g_shownBox);
}

}  // namespace

frmAboutBox::frmAboutBox() {
  setObjectName(QStringLiteral("frmAboutBox"));
  const RunState& run = TheRun();
  const bool splash = !run.AboutFromDialog;
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (splash) {
    // No caption: no title bar, only the sizable frame, drawn here.
    flags = Qt::Dialog | Qt::FramelessWindowHint;
    if (run.KeepOnTop) flags |= Qt::WindowStaysOnTopHint;
    frame_ = 4;
  }
  setWindowFlags(flags);
  setWindowTitle(QString());
  setFixedSize(488 + 2 * frame_, 319 + 2 * frame_);
  setFont(FormFont(8.25, false));
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);

  const int f = frame_;
  const auto centred = Qt::AlignHCenter | Qt::AlignTop;
  lblVersion = CaptionLabel(this, "lblVersion", QString::fromStdString(VersionLine()), f + 140,
                            f + 64, 297, 17, FormFont(9.75, true), centred);
  lblCopyright = CaptionLabel(this, "lblCopyright", QString::fromLatin1(kLegalNotice), f + 140,
                              f + 88, 297, 45, FormFont(8.25, true), centred);
  Label1 = CaptionLabel(this, "Label1",
                        QStringLiteral("This screen saver is freeware: copy it and pass it on."),
                        f + 96, f + 144, 389, 17, FormFont(9.75, false), centred);
  Label5 = CaptionLabel(this, "Label5",
                        QStringLiteral("An unofficial tribute, not made or endorsed by the game's "
                                       "makers."),
                        f + 100, f + 164, 385, 17, FormFont(8.25, false), centred);
  Label3 = CaptionLabel(
      this, "Label3",
      QStringLiteral("Questions and problem reports: %1").arg(QString::fromLatin1(kSupportContact)),
      f + 100, f + 184, 385, 17, FormFont(8.25, false), centred);
  Label4 = CaptionLabel(this, "Label4",
                        QStringLiteral("Please pass the program on complete and unchanged."),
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

  CenterForm(*this);
  cmdOK->setVisible(run.AboutFromDialog);
}

void frmAboutBox::Form_KeyDown(int16_t, int16_t) {
  const RunState& run = TheRun();
  if (run.ConfigMode || run.IgnoreKeys) return;
  ForgetMousePosition();
  EndScreensaver();
}

void frmAboutBox::Form_KeyUp(int16_t, int16_t) {
  RunState& run = TheRun();
  if (!run.ConfigMode && run.IgnoreKeys) run.IgnoreKeys = false;
}

void frmAboutBox::Form_MouseDown(int16_t, int16_t, float, float) {
  RunState& run = TheRun();
  if (run.ConfigMode) return;
  if (run.IgnoreFirstMouse) {
    run.IgnoreFirstMouse = false;
    return;
  }
  ForgetMousePosition();
  EndScreensaver();
}

void frmAboutBox::Form_MouseMove(int16_t, int16_t, float x, float y) {
  RunState& run = TheRun();
  if (run.ConfigMode) return;
  if (run.IgnoreFirstMouse) {
    run.IgnoreFirstMouse = false;
    return;
  }
  const auto roundedX = static_cast<int32_t>(RoundHalfEven(x));
  const auto roundedY = static_cast<int32_t>(RoundHalfEven(y));
  if (!mousePositionKnown_) {
    LastMouseX = roundedX;
    LastMouseY = roundedY;
    mousePositionKnown_ = true;
  }
  if (std::fabs(LastMouseX - x) <= 2.0f && std::fabs(LastMouseY - y) <= 2.0f) {
    LastMouseX = roundedX;
    LastMouseY = roundedY;
    return;
  }
  ForgetMousePosition();
  EndScreensaver();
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
  g_shownBox = this;
  RunEndScreensaver({&MakeShownBoxTopMost, false});
}

void frmAboutBox::Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  Timer1.SetEnabled(false);
  if (g_shownBox == this) g_shownBox = nullptr;
  hide();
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
  Form_MouseDown(0, 0, static_cast<float>(e->position().x() - frame_),
                 static_cast<float>(e->position().y() - frame_));
}

void frmAboutBox::mouseMoveEvent(QMouseEvent* e) {
  Form_MouseMove(0, 0, static_cast<float>(e->position().x() - frame_),
                 static_cast<float>(e->position().y() - frame_));
}

void frmAboutBox::closeEvent(QCloseEvent* e) {
  Unload();
  e->accept();
}

// No cancel button: Esc is a key like any other.
void frmAboutBox::reject() {}

void frmAboutBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  static const QImage background = LoadFormPicture(FormPicture::AboutBackground);
  p.drawImage(QPoint(frame_, frame_), background);
  if (frame_ > 0) PaintDialogFrame(p, *this, frame_);
}

}  // namespace varnok
