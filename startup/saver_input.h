// The saver window's input handlers and the end of a run from the saver window. The window
// forwards its key and mouse events here, with Windows key codes and positions in twips.
#pragma once

#include <cstdint>

namespace varnok {

inline constexpr int16_t kVkMultiply = 106;  // keypad "*"
inline constexpr int16_t kVkAdd = 107;       // keypad "+"
inline constexpr int16_t kVkSubtract = 109;  // keypad "-"

void SaverWindow_Load();
void SaverWindow_KeyDown(int16_t keyCode, int16_t shift);
void SaverWindow_KeyUp(int16_t keyCode, int16_t shift);
void SaverWindow_MouseDown(int16_t button, int16_t shift, float x, float y);
void SaverWindow_MouseMove(int16_t button, int16_t shift, float x, float y);
// The window is about to close, for any reason: the frame loop stops.
void SaverWindow_QueryUnload();

// Ends the run (asking for the password first when protection is on). Returns only when the run
// goes on.
void EndScreensaver();

// The Windows key code for a Qt key; keypad keys are told from the main keyboard's.
int16_t VirtualKeyFromQt(int qtKey, bool keypad);

}  // namespace varnok
