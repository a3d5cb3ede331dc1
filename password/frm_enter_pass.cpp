#include "password/frm_enter_pass.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/form_helpers.h"
#include "common/preferences.h"
#include "common/run_state.h"
#include "password/calc_passnum.h"
#include "password/exit_password.h"

namespace varnok {

namespace {
constexpr int kMaxPasswordLength = 20;

PictureDialogLook EnterPassLook() {
  PictureDialogLook look;
  look.background = FormPicture::EnterPassBackground;
  look.frame = 3;  // fixed dialog border; the layout is in client coordinates inside it
  look.topMost = TheRun().KeepOnTop;
  look.size = QSize(277, 143);
  return look;
}
}  // namespace

frmEnterPass::frmEnterPass() : PictureDialog("frmEnterPass", EnterPassLook()) {
  setWindowModality(Qt::ApplicationModal);
  const QFont font = FormFont(8.25, true);
  setFont(font);

  auto at = [this](int x, int y) { return QPoint(Frame() + x, Frame() + y); };
  Label1 =
      CaptionLabel(this, "Label1",
                   QStringLiteral("Please enter the correct password to leave the The  "
                                  "Unofficial Varnok Screensaver (password is case "
                                  "sensitive)."),
                   at(48, 8).x(), at(48, 8).y(), 205, 65, font, Qt::AlignHCenter | Qt::AlignTop);
  Label2 = CaptionLabel(this, "Label2", QStringLiteral("Password:"), at(24, 72).x(), at(24, 72).y(),
                        65, 13, font);

  txtPassword = new QLineEdit(this);
  txtPassword->setObjectName(QStringLiteral("txtPassword"));
  txtPassword->setGeometry(QRect(at(96, 68), QSize(137, 19)));
  txtPassword->setMaxLength(kMaxPasswordLength);
  txtPassword->setEchoMode(QLineEdit::Password);
  // "*" whatever the style's own masking character; no context menu, whose popup would take the
  // desktop's input grab away from the run.
  txtPassword->setStyleSheet(
      QStringLiteral("QLineEdit { background: rgb(224, 224, 224); color: black; "
                     "lineedit-password-character: 42; }"));
  txtPassword->setContextMenuPolicy(Qt::NoContextMenu);
  txtPassword->setAttribute(Qt::WA_InputMethodEnabled, false);

  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setGeometry(QRect(at(28, 104), QSize(65, 25)));
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setGeometry(QRect(at(160, 104), QSize(73, 25)));
  cmdCancel->setAutoDefault(false);
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  setTabOrder(txtPassword, cmdOK);
  setTabOrder(cmdOK, cmdCancel);

  tmrTimeOut.SetHandler([this] { tmrTimeOut_Timer(); });

  FocusPending = true;
  PasswordResult = kPasswordNone;
}

bool frmEnterPass::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) Form_Activate();
  return QDialog::event(e);
}

void frmEnterPass::Form_Activate() {
  if (!FocusPending) return;
  FocusPending = false;
  txtPassword->setFocus(Qt::ActiveWindowFocusReason);
}

void frmEnterPass::cmdOK_Click() {
  if (Unloaded()) return;
  PasswordResult =
      CalcPassnum(txtPassword->text()) == Prefs().PasswordHash ? kPasswordCorrect : kPasswordWrong;
  Unload();
}

void frmEnterPass::cmdCancel_Click() {
  if (Unloaded()) return;
  PasswordResult = kPasswordCancelled;
  Unload();
}

void frmEnterPass::tmrTimeOut_Timer() {
  Unload();
}

void frmEnterPass::OnUnload() {
  if (PasswordResult == kPasswordNone) PasswordResult = kPasswordCancelled;
  tmrTimeOut.SetEnabled(false);
  // The typed text goes with the dialog.
  txtPassword->clear();
}

void frmEnterPass::reject() {
  cmdCancel_Click();
}

}  // namespace varnok
