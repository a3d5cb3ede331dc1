// The saver window frmScrnSavr as the scene engine uses it. The program makes the desktop window
// (CreateSaverForm, scenes/screen_saver_window.cpp); tests make one in memory.
#pragma once

#include <memory>

#include "platform/ddraw/present_target.h"

namespace varnok {

class SaverForm {
 public:
  virtual ~SaverForm() = default;
  // The load step: placed and sized for the drawing area, not shown yet.
  virtual void Load() = 0;
  // Borderless, black, top-most, covering the screen.
  virtual void Show() = 0;
  virtual void MakeTopMost() = 0;
  // Runs the window's QueryUnload (the frame loop stops on it), then takes the window down.
  virtual void Unload() = 0;
  // The window the primary surface shows frames on.
  virtual ddraw::WindowHandle hWnd() = 0;
};

std::unique_ptr<SaverForm> CreateSaverForm();

// The saver window of this process, made on first use.
SaverForm& frmScrnSavr();
// Drops the window, so the next use makes a new one (tests).
void ResetSaverForm();

}  // namespace varnok
