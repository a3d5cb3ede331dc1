// The saver window's input handlers and the end of a run from the saver window. The window
// forwards its key and mouse events here, with Windows key codes and positions in twips; the
// handlers act on the run through the SaverParts handed in with UseSaverParts.
#pragma once

#include <cstdint>

#include "startup/saver_parts.h"

namespace varnok {

// The parts the handlers and the end of a run act through (the program's, or a test's).
void UseSaverParts(SaverParts& parts);
SaverParts& InputParts();

void SaverWindow_Load();
void SaverWindow_KeyDown(int16_t keyCode, int16_t shift);
void SaverWindow_KeyUp(int16_t keyCode, int16_t shift);
void SaverWindow_MouseDown(int16_t button, int16_t shift, float x, float y);
void SaverWindow_MouseMove(int16_t button, int16_t shift, float x, float y);

// Ends the run (asking for the password first when protection is on). Returns only when the run
// goes on.
void EndScreensaver();

}  // namespace varnok
