// ControlForm: the hidden form whose picture box goes into the host window of a preview. It
// fills the picture box once with the preview picture stretched to the host's client area, and
// watches the host five times a second; when the host has gone, or has closed the picture box,
// the form unloads and PreviewDone tells Main to end the process.
#pragma once

#include <cstdint>

#include "platform/desktop/embedded_picture.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/timer.h"

namespace varnok {

class ControlForm : public Form {
 public:
  // `host` puts Picture1 into the host window and shows its drawing there (the window calls of
  // the preview); `previewPicture` is the still picture.
  ControlForm(EmbeddedPicture& host, RgbImage previewPicture);

  void Form_Load();
  void Timer1_Timer();

  PictureBox Picture1{*this, "Picture1"};
  Timer Timer1{200};
  bool PreviewActive = false;
  int32_t PreviewWidth = 0;
  int32_t PreviewHeight = 0;

 private:
  void Picture1_HostEvent(EmbeddedPicture::HostEvent event);
  void StretchIntoPicture1();
  void UnloadPreview();
  uint32_t Host() const;

  EmbeddedPicture& host_;
  RgbImage source_;
  bool loaded_ = false;
};

}  // namespace varnok
