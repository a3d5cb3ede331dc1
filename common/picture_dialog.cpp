/*
 * A base dialog showing a built-in picture inset by a frame width: the constructor sets flags,
 * size and centring from the look, paintEvent draws the picture and then the frame, and a close
 * goes through Unload, which runs OnUnload once and hides.
 */
#include "common/picture_dialog.h"

#include <QCloseEvent>
#include <QPainter>

#include "common/form_helpers.h"
#include "platform/qt/qt_image.h"

namespace varnok {

QImage LoadFormPicture(FormPicture which) {
  return ToQImage(FormPictureImage(which));
}

PictureDialog::PictureDialog(const char* objectName, const PictureDialogLook& look)
    : background_(LoadFormPicture(look.background)), frame_(look.frame) {
  setObjectName(QString::fromLatin1(objectName));
  Qt::WindowFlags flags = Qt::Dialog;
  if (look.frameless) {
    flags |= Qt::FramelessWindowHint;
  } else {
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (look.closeButton) flags |= Qt::WindowCloseButtonHint;
  }
  if (look.topMost) flags |= Qt::WindowStaysOnTopHint;
  setWindowFlags(flags);
  setWindowTitle(look.frameless ? QString() : look.title);
  // An empty size means the picture plus the frame on both sides: 488 x 319 with frame 3 gives 494
  // x 325.
  const QSize size =
      look.size.isEmpty() ? background_.size() + QSize(2 * frame_, 2 * frame_) : look.size;
  if (look.resizable) {
    resize(size);
  } else {
    setFixedSize(size);
  }
  CenterForm(*this);
}

void PictureDialog::Unload() {
  // Repeat unloads, such as a close after an explicit Unload, do nothing.
  if (unloaded_) return;
  unloaded_ = true;
  OnUnload();
  hide();
}

void PictureDialog::closeEvent(QCloseEvent* e) {
  Unload();
  e->accept();
}

void PictureDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(QPoint(frame_, frame_), background_);
  if (frame_ > 0) PaintDialogFrame(p, *this, frame_);
}

}  // namespace varnok
