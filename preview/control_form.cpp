#include "preview/control_form.h"

#include <QFontMetrics>
#include <QPainter>

#include "common/run_state.h"
#include "platform/errors.h"

namespace varnok {

ControlForm::ControlForm(EmbeddedPicture& picture1, QImage previewPicture)
    : picture1_(picture1), source_(std::move(previewPicture)) {
  Timer1.SetHandler([this] { Timer1_Timer(); });
  picture1_.onHostEvent = [this](EmbeddedPicture::HostEvent e) { Picture1_HostEvent(e); };
}

uint32_t ControlForm::Host() const {
  // The handle is kept as the 32 bits the command line gave.
  return static_cast<uint32_t>(TheRun().PreviewParent);
}

void ControlForm::Form_Load() {
  loaded_ = true;
  const QSize client = picture1_.ClientSize(Host());
  PreviewWidth = client.width();
  PreviewHeight = client.height();
  if (!client.isEmpty()) picture1_.SetParent(Host(), client);
  StretchIntoPicture1();
  PreviewActive = true;
  Timer1.SetEnabled(true);
}

void ControlForm::StretchIntoPicture1() {
  if (PreviewWidth <= 0 || PreviewHeight <= 0) return;
  // The whole picture stretched or shrunk to the host's client area; the aspect is not kept. The
  // picture box stretches it, so that no image of the host's size is made here (a host may be
  // tens of thousands of pixels wide); one is made only to print over it.
  image_ = QImage();
  textPosition_ = QPoint(0, 0);
  picture1_.SetStretchedImage(source_, QSize(PreviewWidth, PreviewHeight));
}

void ControlForm::Timer1_Timer() {
  try {
    if (!picture1_.IsWindow(Host()) || !PreviewActive) Unload();
  } catch (const VbError& e) {
    Print(QStringLiteral("ERROR") + QString::number(e.number()));
    Timer1.SetEnabled(false);
  }
}

void ControlForm::Picture1_HostEvent(EmbeddedPicture::HostEvent event) {
  if (!loaded_) return;
  switch (event) {
    case EmbeddedPicture::HostEvent::Destroyed:
      // Also after a failed tick, when the timer no longer watches.
      Unload();
      break;
    case EmbeddedPicture::HostEvent::CloseRequested:
      picture1_.TakeBack();
      PreviewActive = false;  // the next tick ends the preview
      break;
    case EmbeddedPicture::HostEvent::Resized: {
      if (!PreviewActive) break;
      const QSize client = picture1_.ClientSize(Host());
      if (client.isEmpty() ||
          (client.width() == PreviewWidth && client.height() == PreviewHeight)) {
        break;
      }
      PreviewWidth = client.width();
      PreviewHeight = client.height();
      picture1_.SetParent(Host(), client);
      StretchIntoPicture1();
      break;
    }
  }
}

void ControlForm::Print(const QString& text) {
  if (PreviewWidth <= 0 || PreviewHeight <= 0) return;
  if (image_.isNull()) {
    image_ =
        source_.scaled(PreviewWidth, PreviewHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .convertToFormat(QImage::Format_RGB32);
  }
  // The text colour is white; text starts at the current position and the next print goes
  // below it.
  QPainter painter(&image_);
  painter.setPen(Qt::white);
  const QFontMetrics metrics(painter.font());
  painter.drawText(textPosition_.x(), textPosition_.y() + metrics.ascent(), text);
  painter.end();
  textPosition_ = QPoint(0, textPosition_.y() + metrics.height());
  picture1_.SetImage(image_);
}

void ControlForm::Unload() {
  if (!loaded_) return;
  loaded_ = false;
  Timer1.SetEnabled(false);
  PreviewActive = false;
  TheRun().PreviewDone = true;
}

}  // namespace varnok
