// frmScrnSavr on the desktop: the desktop's saver window (borderless, black, top-most, covering
// every screen), whose keys and mouse go to the saver window's handlers (Windows key codes,
// positions in twips).
#pragma once

#include <memory>

#include "platform/desktop/desktop_saver_window.h"
#include "scenes/saver_form.h"

namespace varnok {

class ScreenSaverWindow : public SaverForm {
 public:
  ScreenSaverWindow();
  ~ScreenSaverWindow() override;

  void Load() override;
  void Show() override;
  void MakeTopMost() override;
  void Unload() override;
  ddraw::WindowHandle hWnd() override;

 private:
  std::unique_ptr<DesktopSaverWindow> window_;
  bool loaded_ = false;
  bool unloading_ = false;
};

}  // namespace varnok
