// The saver window's input rules: keypad "-" and "+" step the volume once per press, keypad "*"
// skips to the next scene, anything else (a key, a click, a move of more than two pixels) ends the
// run.
#include "startup/saver_input.h"

#include <Qt>
#include <algorithm>
#include <cmath>

#include "platform/numeric.h"
#include "platform/services.h"
#include "scenes/scene_api.h"
#include "settings/settings.h"
#include "sound/sound_set.h"
#include "startup/end_screensaver.h"
#include "startup/run_state.h"

namespace varnok {

namespace {

struct SaverWindowFields {
  // Last mouse position in twips. A flag marks it as known: a position of 0 (the screen's left
  // or top edge) is a real position, and taking 0 for "unknown" would let the mouse slide along
  // that edge without ever ending the run.
  int32_t LastMouseX = 0;
  int32_t LastMouseY = 0;
  bool MousePositionKnown = false;
  // One volume step per press: key repeats do nothing until the key is released.
  bool VolumeKeyArmed = true;
};

SaverWindowFields& Fields() {
  static SaverWindowFields fields;
  return fields;
}

void ForgetMousePosition() {
  Fields().MousePositionKnown = false;
}

void StepVolume(int32_t delta) {
  SaverWindowFields& f = Fields();
  if (!f.VolumeKeyArmed) return;
  f.VolumeKeyArmed = false;
  int32_t& volume = Prefs().BackgroundVolume;
  volume = std::clamp(volume + delta, -4000, 0);
  AdjustBackgroundVolume();
  SndClink.Play(0);
}

void MakeThisWindowTopMost() {
  MakeSaverTopMost();
}

}  // namespace

void SaverWindow_Load() {
  Fields() = SaverWindowFields{};
  Fields().VolumeKeyArmed = true;
}

void SaverWindow_KeyDown(int16_t keyCode, int16_t) {
  const bool soundOn = Prefs().Settings.SoundEnabled != 0;
  if (keyCode == kVkSubtract && soundOn) {
    StepVolume(-250);
  } else if (keyCode == kVkAdd && soundOn) {
    StepVolume(250);
  } else if (keyCode == kVkMultiply) {
    // Never ends the run; during a scene change it does nothing at all.
    RunState& run = TheRun();
    if (run.SceneReady) {
      run.SceneMinuteCount = 0;
      PickAScene();
    }
  } else if (!TheRun().IgnoreKeys) {
    ForgetMousePosition();
    EndScreensaver();
  }
}

void SaverWindow_KeyUp(int16_t, int16_t) {
  Fields().VolumeKeyArmed = true;
  TheRun().IgnoreKeys = false;
}

void SaverWindow_MouseDown(int16_t, int16_t, float, float) {
  RunState& run = TheRun();
  if (run.IgnoreFirstMouse) {
    run.IgnoreFirstMouse = false;
    return;
  }
  ForgetMousePosition();
  EndScreensaver();
}

void SaverWindow_MouseMove(int16_t, int16_t, float x, float y) {
  RunState& run = TheRun();
  if (run.IgnoreFirstMouse) {
    run.IgnoreFirstMouse = false;
    return;
  }
  SaverWindowFields& f = Fields();
  // 32-bit twips: 16 bits would overflow beyond 2184 pixels.
  const auto roundedX = static_cast<int32_t>(RoundHalfEven(x));
  const auto roundedY = static_cast<int32_t>(RoundHalfEven(y));
  if (!f.MousePositionKnown) {
    f.LastMouseX = roundedX;
    f.LastMouseY = roundedY;
    f.MousePositionKnown = true;
  }
  const float limitX = 2.0f * static_cast<float>(Sys().screen->TwipsPerPixelX());
  const float limitY = 2.0f * static_cast<float>(Sys().screen->TwipsPerPixelY());
  const float dx = std::fabs(static_cast<float>(f.LastMouseX) - x);
  const float dy = std::fabs(static_cast<float>(f.LastMouseY) - y);
  if (dx > limitX || dy > limitY) {
    ForgetMousePosition();
    EndScreensaver();
    return;
  }
  // The reference follows small movements: a slow drift never ends the run.
  f.LastMouseX = roundedX;
  f.LastMouseY = roundedY;
}

void SaverWindow_QueryUnload() {
  TheRun().QuitRequested = true;
}

void EndScreensaver() {
  RunEndScreensaver({&MakeThisWindowTopMost, true});
}

int16_t VirtualKeyFromQt(int qtKey, bool keypad) {
  if (keypad) {
    switch (qtKey) {
      case Qt::Key_Asterisk:
        return kVkMultiply;
      case Qt::Key_Plus:
        return kVkAdd;
      case Qt::Key_Minus:
        return kVkSubtract;
      case Qt::Key_Slash:
        return 111;
      case Qt::Key_Period:
      case Qt::Key_Comma:
        return 110;  // decimal separator
      case Qt::Key_Enter:
        return 13;
      default:
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 96 + (qtKey - Qt::Key_0);
        break;  // navigation keys with Num Lock off: same codes as the main block's
    }
  }
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
    return static_cast<int16_t>(qtKey);  // same values as the virtual-key codes
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Shift:
      return 16;
    case Qt::Key_Control:
      return 17;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
      return 18;
    case Qt::Key_Pause:
      return 19;
    case Qt::Key_CapsLock:
      return 20;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Space:
      return 32;
    case Qt::Key_PageUp:
      return 33;
    case Qt::Key_PageDown:
      return 34;
    case Qt::Key_End:
      return 35;
    case Qt::Key_Home:
      return 36;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Print:
      return 44;
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Delete:
      return 46;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
      return 91;
    case Qt::Key_Super_R:
      return 92;
    case Qt::Key_Menu:
      return 93;
    case Qt::Key_NumLock:
      return 144;
    case Qt::Key_ScrollLock:
      return 145;
    // Punctuation of a US layout, shifted or not, by the key that carries it.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
      return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
      return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less:
      return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
      return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater:
      return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question:
      return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
      return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
      return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
      return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
      return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
      return 222;
    case Qt::Key_Exclam:
      return '1';
    case Qt::Key_At:
      return '2';
    case Qt::Key_NumberSign:
      return '3';
    case Qt::Key_Dollar:
      return '4';
    case Qt::Key_Percent:
      return '5';
    case Qt::Key_AsciiCircum:
      return '6';
    case Qt::Key_Ampersand:
      return '7';
    case Qt::Key_Asterisk:
      return '8';
    case Qt::Key_ParenLeft:
      return '9';
    case Qt::Key_ParenRight:
      return '0';
    default:
      return 0;  // still a key: it ends the run like any other
  }
}

}  // namespace varnok
