// frmScrnSavr in a hosted run: the window a screensaver daemon made, or the ordinary window of
// --window. No saver window of ours is created, no input is read: the frames go into the host
// window, which is repainted from the last frame where it is uncovered, and the run ends when
// that window is destroyed or closed.
#pragma once

#include <functional>
#include <memory>

#include "platform/forms/control.h"
#include "platform/rgb_image.h"
#include "scenes/saver_form.h"

namespace varnok {

class HostWindow;
class HostPresentTarget;

class HostedSaverForm : public SaverForm {
 public:
  // What the window's events do, handed in by the program.
  struct Handlers {
    std::function<void()> load;         // the window's load handler
    std::function<void()> queryUnload;  // the window is about to go: the frame loop stops
    std::function<void()> hostGone;     // the daemon destroyed its window
  };

  HostedSaverForm(std::unique_ptr<HostWindow> host, std::unique_ptr<HostPresentTarget> target,
                  Handlers handlers);
  ~HostedSaverForm() override;

  void Load() override;
  void Show() override {}         // the daemon's window is already on screen
  void MakeTopMost() override {}  // and stacking it is the daemon's business
  void Unload() override;
  ddraw::WindowHandle hWnd() override;

  // The host window now, which may differ from the frames' size after a resize.
  Size HostSize() const;
  // A picture over the frames (the intro splash), until cleared.
  void SetOverlay(const RgbImage& picture);
  void ClearOverlay();

 private:
  std::unique_ptr<HostWindow> host_;
  std::unique_ptr<HostPresentTarget> target_;
  Handlers handlers_;
  bool loaded_ = false;
  bool unloading_ = false;
};

}  // namespace varnok
