/*
 * Runs the preview: Form_Load sizes the picture box to the host's client area, parents it into the
 * host, paints the stretched picture once and starts the 200 ms timer. After that, host events and
 * timer ticks decide when it ends. UnloadPreview, guarded by loaded_, disables the timer, unloads
 * the form and sets PreviewDone. A close request only takes the picture back and clears
 * PreviewActive, so the next tick does the ending.
 */
#include "preview/control_form.h"

#include <string>

#include "common/run_state.h"
#include "platform/errors.h"

namespace varnok {

ControlForm::ControlForm(EmbeddedPicture& host, RgbImage previewPicture)
    : Form("ControlForm"), host_(host), source_(std::move(previewPicture)) {
  // Loaded but never shown.
  SetBorderStyle(BorderStyle::None);
  SetControlBox(false);
  SetBackColor(Rgb(192, 192, 192));
  SetCaption("Ostrel Unofficial Brolt Screen Saver");
  Picture1.SetBackColor(Rgb(0, 0, 255));
  Picture1.SetForeColor(Rgb(255, 255, 255));
  Timer1.SetHandler([this] { Timer1_Timer(); });
  host_.onHostEvent = [this](EmbeddedPicture::HostEvent e) { Picture1_HostEvent(e); };
}

uint32_t ControlForm::Host() const {
  // The handle is kept as the 32 bits the command line gave.
  return static_cast<uint32_t>(TheRun().PreviewParent);
}

void ControlForm::Form_Load() {
  loaded_ = true;
  const Size client = host_.ClientSize(Host());
  PreviewWidth = client.width;
  PreviewHeight = client.height;
  // A missing host gives a zero size, so nothing is parented, StretchIntoPicture1 draws nothing
  // and the first tick ends the preview.
  if (client.width > 0 && client.height > 0) host_.SetParent(Host(), client);
  StretchIntoPicture1();
  PreviewActive = true;
  Timer1.SetEnabled(true);
}

void ControlForm::StretchIntoPicture1() {
  if (PreviewWidth <= 0 || PreviewHeight <= 0) return;
  // The whole picture stretched or shrunk to the host's client area; the aspect is not kept.
  Picture1.Move(0, 0, PreviewWidth, PreviewHeight);
  Picture1.Cls();
  Picture1.PaintPicture(source_, 0, 0, PreviewWidth, PreviewHeight);
  host_.SetImage(Picture1.Drawing());
}

void ControlForm::Timer1_Timer() {
  try {
    if (!host_.IsWindow(Host()) || !PreviewActive) UnloadPreview();
  } catch (const VbError& e) {
    // A failed check prints the error number over the picture (number 7 prints ERROR7) and stops
    // the timer for good.
    if (!Picture1.Drawing().IsNull()) {
      Picture1.Print("ERROR" + std::to_string(e.number()));
      host_.SetImage(Picture1.Drawing());
    }
    Timer1.SetEnabled(false);
  }
}

void ControlForm::Picture1_HostEvent(EmbeddedPicture::HostEvent event) {
  if (!loaded_) return;
  switch (event) {
    case EmbeddedPicture::HostEvent::Destroyed:
      // Also after a failed tick, when the timer no longer watches.
      UnloadPreview();
      break;
    case EmbeddedPicture::HostEvent::CloseRequested:
      host_.TakeBack();
      PreviewActive = false;  // the next tick ends the preview
      break;
    case EmbeddedPicture::HostEvent::Resized: {
      if (!PreviewActive) break;
      const Size client = host_.ClientSize(Host());
      // Moves that keep the size, and empty sizes, repaint nothing.
      if (client.width <= 0 || client.height <= 0 ||
          (client.width == PreviewWidth && client.height == PreviewHeight)) {
        break;
      }
      PreviewWidth = client.width;
      PreviewHeight = client.height;
      host_.SetParent(Host(), client);
      StretchIntoPicture1();
      break;
    }
  }
}

void ControlForm::UnloadPreview() {
  // A second call, such as a Destroyed event after a tick has unloaded, does nothing.
  if (!loaded_) return;
  loaded_ = false;
  Timer1.SetEnabled(false);
  PreviewActive = false;
  Unload();
  TheRun().PreviewDone = true;
}

}  // namespace varnok
