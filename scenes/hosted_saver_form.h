// frmScrnSavr in a hosted run: the window a screensaver daemon made. Nothing of ours is created
// or mapped, no input is read: the frames go into the daemon's window, which is repainted from
// the last frame where it is uncovered, and the run ends when that window is destroyed.
#pragma once

#include <functional>
#include <memory>

#include "platform/desktop/hosted_saver_window.h"
#include "platform/forms/control.h"
#include "platform/image/rgb_image.h"
#include "scenes/saver_form.h"

namespace varnok {

class HostedSaverForm : public SaverForm {
 public:
  // What the window's events do, handed in by the program.
  struct Handlers {
    std::function<void()> load;         // the window's load handler
    std::function<void()> queryUnload;  // the window is about to go: the frame loop stops
    std::function<void()> hostGone;     // the daemon destroyed its window
  };

  HostedSaverForm(std::unique_ptr<HostedSaverWindow> host, Handlers handlers);
  ~HostedSaverForm() override;

  void Load() override;
  void Show() override {}         // the daemon's window is already on screen
  void MakeTopMost() override {}  // and stacking it is the daemon's business
  void Unload() override;
  ddraw::WindowHandle hWnd() override;

  // The daemon's window now, which may differ from the frames' size after a resize.
  Size HostSize() const;
  // A picture over the frames (the intro splash), until cleared.
  void SetOverlay(const RgbImage& picture);
  void ClearOverlay();

 private:
  std::unique_ptr<HostedSaverWindow> host_;
  Handlers handlers_;
  bool loaded_ = false;
  bool unloading_ = false;
};

}  // namespace varnok
