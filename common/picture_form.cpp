/*
 * Turns a look into form settings, then paints the background into one client-sized picture,
 * inside a drawn border when frame is positive, and centres the form.
 */
#include "common/picture_form.h"

#include "common/form_layout.h"

namespace varnok {

PictureForm::PictureForm(const char* name, const PictureFormLook& look)
    : Form(name), frame_(look.frame) {
  if (look.frameless) {
    SetBorderStyle(BorderStyle::None);
  } else {
    SetBorderStyle(look.resizable ? BorderStyle::Sizable : BorderStyle::FixedDialog);
    SetCaption(look.title);
  }
  SetControlBox(!look.frameless && look.closeButton);
  SetTopMost(look.topMost);
  const RgbImage background = FormPictureImage(look.background);
  // A size with either side zero or negative falls back to the picture plus the border on each
  // side: a 200 x 100 picture with frame 3 gives 206 x 106.
  const Size size = look.size.width > 0 && look.size.height > 0
                        ? look.size
                        : Size{background.Width() + 2 * frame_, background.Height() + 2 * frame_};
  SetClientSize(size.width, size.height);
  RgbImage picture(size.width, size.height, BackColor());
  DrawPicture(picture, frame_, frame_, background);
  if (frame_ > 0) DrawDialogFrame(picture, frame_);
  SetPicture(std::move(picture));
  CenterForm(*this);
}

}  // namespace varnok
