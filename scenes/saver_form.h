// The saver window frmScrnSavr as the scene engine uses it. The program hands in how it is made
// (the desktop window, scenes/screen_saver_window.h) and its input handlers; tests make one in
// memory.
#pragma once

#include <cstdint>
#include <functional>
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

// How the saver window is made; set by the program's wiring (or a test) before the first use.
void SetSaverFormFactory(std::function<std::unique_ptr<SaverForm>()> make);

// The saver window's input handlers (Windows key codes, positions in twips), handed in by the
// program. Handlers left empty do nothing.
struct SaverWindowInput {
  std::function<void()> Load;
  std::function<void(int16_t keyCode, int16_t shift)> KeyDown;
  std::function<void(int16_t keyCode, int16_t shift)> KeyUp;
  std::function<void(int16_t button, int16_t shift, float x, float y)> MouseDown;
  std::function<void(int16_t button, int16_t shift, float x, float y)> MouseMove;
};
void HandSaverWindowInput(SaverWindowInput input);
const SaverWindowInput& SaverWindowHandlers();

// The window is about to close, for any reason: the frame loop stops.
void SaverWindow_QueryUnload();

// The saver window of this process, made on first use.
SaverForm& frmScrnSavr();
// Drops the window, so the next use makes a new one (tests).
void ResetSaverForm();

}  // namespace varnok
