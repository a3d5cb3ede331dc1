#include "password/frm_wrong_pass.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "startup/form_helpers.h"
#include "startup/form_pictures.h"
#include "startup/run_state.h"

namespace varnok {

namespace {
constexpr int kFrame = 4;  // sizable border; the layout below is in client coordinates
}

frmWrongPass::frmWrongPass() {
  setObjectName(QStringLiteral("frmWrongPass"));
  Qt::WindowFlags flags = Qt::Dialog | Qt::FramelessWindowHint;
  if (TheRun().KeepOnTop) flags |= Qt::WindowStaysOnTopHint;
  setWindowFlags(flags);
  setWindowModality(Qt::ApplicationModal);
  setWindowTitle(QString());
  resize(309, 150);
  setFont(FormFont(8.25, false));

  Label1 = CaptionLabel(this, "Label1", QStringLiteral("Incorrect Password:"), kFrame + 20,
                        kFrame + 12, 0, 0, FormFont(9.75, true));
  Label1->setWordWrap(false);
  Label1->adjustSize();
  Label2 = CaptionLabel(this, "Label2",
                        QStringLiteral("Check your screen saver password and try again."),
                        kFrame + 20, kFrame + 40, 189, 53, FormFont(9.75, false));
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(kFrame + 184, kFrame + 24, 97, 88);
  Image1->setPixmap(QPixmap::fromImage(LoadFormPicture(FormPicture::WrongPassPortrait)));
  Image1->setAttribute(Qt::WA_TransparentForMouseEvents);

  Command1 = new QPushButton(QStringLiteral("OK"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(kFrame + 84, kFrame + 100, 65, 33);
  Command1->setFont(FormFont(12, true));
  Command1->setDefault(true);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

  installEventFilter(this);
  Command1->installEventFilter(this);

  CenterForm(*this);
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

void frmWrongPass::Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  tmrTimeOut.SetEnabled(false);
  hide();
}

void frmWrongPass::closeEvent(QCloseEvent* e) {
  Unload();
  e->accept();
}

// The notice has no cancel button: Esc does nothing.
void frmWrongPass::reject() {}

void frmWrongPass::paintEvent(QPaintEvent*) {
  QPainter p(this);
  static const QImage background = LoadFormPicture(FormPicture::SetupBackground);
  p.drawImage(QPoint(kFrame, kFrame), background);
  PaintDialogFrame(p, *this, kFrame);
}

}  // namespace varnok
