// The one base of the program's centred, picture-backed dialogs on the forms layer (the about
// box, the password dialogs, the settings dialog): a background picture, centred on the screen,
// either frameless with a classic border drawn around the picture or with the window manager's
// title bar, and top-most on request. A dialog closes once, through Unload, whatever closes it.
#pragma once

#include <string>

#include "common/form_pictures.h"
#include "platform/forms/form.h"

namespace varnok {

struct PictureFormLook {
  FormPicture background = FormPicture::AboutBackground;
  // Frameless: no title bar, and a border `frame` pixels wide is drawn around the picture.
  // Titled: the window manager's frame and `title`; `frame` is normally 0.
  bool frameless = true;
  int frame = 0;
  std::string title;
  bool closeButton = false;  // titled dialogs only
  bool topMost = false;      // above the saver window (a run's dialogs, when KeepOnTop)
  // Client size; empty takes the picture's size plus the border. Fixed unless `resizable`.
  Size size;
  bool resizable = false;
};

class PictureForm : public Form {
 public:
  // Form_Load's common part: border, caption, size, picture, and the place in the middle of the
  // screen.
  PictureForm(const char* name, const PictureFormLook& look);

 protected:
  // Width of the drawn border: the layout of the controls is in client coordinates inside it.
  int Frame() const { return frame_; }

 private:
  int frame_ = 0;
};

}  // namespace varnok
