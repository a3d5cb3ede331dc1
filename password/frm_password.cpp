#include "password/frm_password.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/error_reports.h"
#include "common/form_helpers.h"
#include "common/preferences.h"
#include "password/calc_passnum.h"
#include "platform/errors.h"
#include "platform/services.h"
#include "platform/system_calls.h"
#include "settings/read_ini_file.h"
#include "settings/settings_table.h"

namespace varnok {

namespace {
constexpr int kMaxPasswordLength = 20;
constexpr const char* kTitle = "Change Password";

// White on the picture; dimmed while disabled.
void DimWhenDisabled(QLabel* label) {
  QPalette pal = label->palette();
  pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(150, 150, 150));
  label->setPalette(pal);
}
}  // namespace

QLineEdit* frmPassword::PasswordField(const char* name, int x, int y) {
  auto* field = new QLineEdit(this);
  field->setObjectName(QString::fromLatin1(name));
  field->setGeometry(x, y, 161, 21);
  field->setMaxLength(kMaxPasswordLength);
  field->setEchoMode(QLineEdit::Password);
  field->setStyleSheet(
      QStringLiteral("QLineEdit { background: rgb(224, 224, 224); color: black; "
                     "lineedit-password-character: 42; }"
                     "QLineEdit:disabled { background: rgb(192, 192, 192); }"));
  // No context menu and no input method: nothing offers the typed text to another program.
  field->setContextMenuPolicy(Qt::NoContextMenu);
  field->setAttribute(Qt::WA_InputMethodEnabled, false);
  field->installEventFilter(this);
  return field;
}

namespace {
// The 317 x 139 window less its fixed dialog border; the title bar is the window manager's. The
// settings dialog's stone wall lies behind it, so that the white captions read as on the other
// password dialogs.
PictureDialogLook PasswordLook() {
  PictureDialogLook look;
  look.background = FormPicture::SetupBackground;
  look.frameless = false;
  look.title = QString::fromLatin1(kTitle);
  look.size = QSize(311, 133);
  return look;
}
}  // namespace

frmPassword::frmPassword(QWidget* owner) : PictureDialog("frmPassword", PasswordLook()) {
  // Over its owner, and a window of its own.
  if (owner) {
    setParent(owner, windowFlags());
    CenterForm(*this);
  }
  setWindowModality(Qt::ApplicationModal);
  const QFont font = FormFont(8.25, true);
  setFont(font);

  lblOld = CaptionLabel(this, "lblOld", QStringLiteral("Old Password:"), 8, 12, 109, 13, font);
  lblNew = CaptionLabel(this, "lblNew", QStringLiteral("New Password:"), 8, 44, 113, 13, font);
  lblRetype =
      CaptionLabel(this, "lblRetype", QStringLiteral("Retype New Password:"), 8, 76, 133, 13, font);
  for (QLabel* l : {lblOld, lblNew, lblRetype}) {
    FitOnOneLine(l);
    DimWhenDisabled(l);
  }
  txtOld = PasswordField("txtOld", 144, 8);
  txtNew = PasswordField("txtNew", 144, 40);
  txtRetype = PasswordField("txtRetype", 144, 72);
  connect(txtOld, &QLineEdit::textChanged, this, [this] { txtOld_Change(); });

  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setGeometry(8, 104, 81, 25);
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setGeometry(224, 104, 81, 25);
  cmdCancel->setAutoDefault(false);
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  setTabOrder(txtOld, txtNew);
  setTabOrder(txtNew, txtRetype);
  setTabOrder(txtRetype, cmdOK);
  setTabOrder(cmdOK, cmdCancel);

  CenterForm(*this);
  const bool passwordSet = Prefs().PasswordHash > 0;
  txtOld->setEnabled(passwordSet);
  lblOld->setEnabled(passwordSet);
  EnableNewFields(!passwordSet);
  (passwordSet ? txtOld : txtNew)->setFocus(Qt::OtherFocusReason);
}

void frmPassword::EnableNewFields(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{txtNew, lblNew, txtRetype, lblRetype}) {
    w->setEnabled(on);
  }
}

void frmPassword::FocusField(QLineEdit* field) {
  field->setFocus(Qt::OtherFocusReason);
  // Selected at once, also while the window waits to be active again after the message.
  field->selectAll();
}

void frmPassword::txtOld_Change() {
  EnableNewFields(!txtOld->text().isEmpty());
}

bool frmPassword::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::FocusIn) {
    if (auto* field = qobject_cast<QLineEdit*>(watched)) field->selectAll();
  }
  return QDialog::eventFilter(watched, e);
}

void frmPassword::cmdOK_Click() {
  if (Unloaded()) return;
  if (CalcPassnum(txtOld->text()) != Prefs().PasswordHash) {
    MsgBox("The Old Password is not correct.\r\rCheck your screen saver password, and try again.",
           kMbOk | kMbIconError, kTitle);
    txtNew->clear();
    txtRetype->clear();
    FocusField(txtOld);
    return;
  }
  if (txtNew->text() != txtRetype->text()) {
    MsgBox("The Password for New Password and Retype New\rPassword do not match.\r\rTry again.",
           kMbOk | kMbIconError, kTitle);
    txtNew->clear();
    txtRetype->clear();
    FocusField(txtNew);
    return;
  }
  const int32_t before = Prefs().PasswordHash;
  const int32_t savedBefore = Prefs().SavedPasswordHash;
  try {
    SavePasswordHash(CalcPassnum(txtNew->text()));
  } catch (const VbError& e) {
    // Not stored: the old password stays in effect and the dialog stays open.
    Prefs().PasswordHash = before;
    Prefs().SavedPasswordHash = savedBefore;
    ShowErrorBox(GeneralReport(e.number(), ErrorDescription(e.number()), " in cmdOK_Click", false));
    return;
  }
  accepted_ = true;
  Unload();
}

void frmPassword::cmdCancel_Click() {
  Unload();
}

void frmPassword::OnUnload() {
  // The typed texts go with the dialog.
  for (QLineEdit* field : {txtOld, txtNew, txtRetype}) field->clear();
}

void frmPassword::reject() {
  cmdCancel_Click();
}

bool ShowChangePassword(QWidget* owner) {
  frmPassword dialog(owner);
  dialog.show();
  dialog.raise();
  dialog.activateWindow();
  Sys().pump->RunModal([&dialog] { return dialog.Unloaded(); });
  return dialog.Accepted();
}

}  // namespace varnok
