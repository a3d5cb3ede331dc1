// The one base of the program's centred, picture-backed dialogs (the about box, the password
// dialogs, the settings dialogs): a background picture, centred on the screen, either frameless
// with a classic border drawn around the picture or with the window manager's title bar, and
// top-most on request. A dialog closes once, through Unload, whatever closes it.
#pragma once

#include <QDialog>
#include <QImage>
#include <QSize>
#include <QString>

#include "common/form_pictures.h"

namespace varnok {

// A built-in picture of the dialogs as a QImage (Format_RGB32).
QImage LoadFormPicture(FormPicture which);

struct PictureDialogLook {
  FormPicture background = FormPicture::AboutBackground;
  // Frameless: no title bar, and a border `frame` pixels wide is drawn around the picture.
  // Titled: the window manager's frame and `title`; `frame` is normally 0.
  bool frameless = true;
  int frame = 0;
  QString title;
  bool closeButton = false;  // titled dialogs only
  bool topMost = false;      // above the saver window (a run's dialogs, when KeepOnTop)
  // Outer size; empty takes the picture's size plus the border. Fixed unless `resizable`.
  QSize size;
  bool resizable = false;
};

class PictureDialog : public QDialog {
 public:
  // Form_Load's common part: flags, caption, size, and the place in the middle of the screen.
  PictureDialog(const char* objectName, const PictureDialogLook& look);

  // Closes the dialog; only the first call does anything (OnUnload, then hidden).
  void Unload();
  bool Unloaded() const { return unloaded_; }

 protected:
  // The dialog's own steps when it closes.
  virtual void OnUnload() {}
  // Width of the drawn border: the layout of the controls is in client coordinates inside it.
  int Frame() const { return frame_; }

  void closeEvent(QCloseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  QImage background_;
  int frame_ = 0;
  bool unloaded_ = false;
};

}  // namespace varnok
