// ControlForm: the hidden form whose picture box goes into the host window of a preview. It
// fills the picture box once with the preview picture stretched to the host's client area, and
// watches the host five times a second; when the host has gone, or has closed the picture box,
// the form unloads and PreviewDone tells Main to end the process.
#pragma once

#include <QImage>
#include <QPoint>
#include <cstdint>

#include "platform/embedded_picture.h"
#include "platform/timer.h"

namespace varnok {

class ControlForm {
 public:
  // `picture1` stands for the picture box Picture1; `previewPicture` is the still picture.
  ControlForm(EmbeddedPicture& picture1, QImage previewPicture);

  void Form_Load();
  void Timer1_Timer();

  Timer Timer1{200};
  bool PreviewActive = false;
  int32_t PreviewWidth = 0;
  int32_t PreviewHeight = 0;

  // Picture1's persistent image once text has been printed over it (null until then).
  const QImage& Picture1Image() const { return image_; }

 private:
  void Picture1_HostEvent(EmbeddedPicture::HostEvent event);
  void StretchIntoPicture1();
  void Print(const QString& text);
  void Unload();
  uint32_t Host() const;

  EmbeddedPicture& picture1_;
  QImage source_;
  QImage image_;
  QPoint textPosition_;  // where the next printed text starts (CurrentX, CurrentY)
  bool loaded_ = false;
};

}  // namespace varnok
