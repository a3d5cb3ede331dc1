#include "password/frm_wrong_pass.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include "common/form_helpers.h"
#include "common/run_state.h"

namespace varnok {

namespace {
PictureDialogLook WrongPassLook() {
  PictureDialogLook look;
  look.background = FormPicture::SetupBackground;
  look.frame = 4;  // sizable border; the layout is in client coordinates inside it
  look.topMost = TheRun().KeepOnTop;
  look.size = QSize(309, 150);
  look.resizable = true;
  return look;
}
}  // namespace

frmWrongPass::frmWrongPass() : PictureDialog("frmWrongPass", WrongPassLook()) {
  const int f = Frame();
  setWindowModality(Qt::ApplicationModal);
  setFont(FormFont(8.25, false));

  Label1 = CaptionLabel(this, "Label1", QStringLiteral("Incorrect Password:"), f + 20, f + 12, 0, 0,
                        FormFont(9.75, true));
  Label1->setWordWrap(false);
  Label1->adjustSize();
  Label2 = CaptionLabel(this, "Label2",
                        QStringLiteral("Check your screen saver password and try again."), f + 20,
                        f + 40, 189, 53, FormFont(9.75, false));
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(f + 184, f + 24, 97, 88);
  Image1->setPixmap(QPixmap::fromImage(LoadFormPicture(FormPicture::WrongPassPortrait)));
  Image1->setAttribute(Qt::WA_TransparentForMouseEvents);

  Command1 = new QPushButton(QStringLiteral("OK"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(f + 84, f + 100, 65, 33);
  Command1->setFont(FormFont(12, true));
  Command1->setDefault(true);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

  installEventFilter(this);
  Command1->installEventFilter(this);

  tmrTimeOut.SetHandler([this] { tmrTimeOut_Timer(); });
  tmrTimeOut.SetEnabled(true);
}

bool frmWrongPass::eventFilter(QObject* watched, QEvent* e) {
  // Seen before the button acts on it, so the key that closes the notice is marked too.
  if (e->type() == QEvent::KeyPress) TheRun().IgnoreKeys = true;
  return QDialog::eventFilter(watched, e);
}

void frmWrongPass::Command1_Click() {
  Unload();
}

void frmWrongPass::tmrTimeOut_Timer() {
  tmrTimeOut.SetEnabled(false);
  Unload();
}

void frmWrongPass::OnUnload() {
  tmrTimeOut.SetEnabled(false);
}

// The notice has no cancel button: Esc does nothing.
void frmWrongPass::reject() {}

}  // namespace varnok
