// What a window system provides to the forms layer. A backend makes one peer per control, which
// shows the control, and reports the user's input as facts through platform/forms/input.h (keys,
// characters, the pointer, where the window system put the keyboard) and what native parts did
// (UserScrolls, UserSetsText, UserResizes); what the input means is decided there, never in a
// backend. The control holds every property; a peer reads what it needs from the control when
// told that something changed (whether it was set before or after the peer was made), and never
// keeps a second copy the program could read.
//
// A peer is made when its control is constructed (its container's peer exists by then) and
// destroyed with it. Events are reported only from inside MessagePump::DoEvents, never from
// inside a call of the layer into the peer. Owner-drawn parts (picture boxes, form pictures,
// images) come as RgbImage pictures, shown one picture pixel per control pixel (enlarged without
// smoothing on a scaled desktop).
//
// The backends: platform/qt (Qt widgets), the Win32 one, and the test backend
// (platform/testing/test_backend.h), which shows nothing and lets tests drive the controls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/forms/control.h"

namespace varnok {

class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  virtual void Changed(Property what) = 0;
  // Moves the window system's keyboard focus to the control now if its form is the active
  // window; otherwise the backend gives it to FocusOnActivation when the form is next activated.
  virtual void SetFocus() = 0;
  // Forms only: raise above the other windows and take the keyboard.
  virtual void Activate() {}
  // Forms only: the outer size with the window system's frame, or empty when not known.
  virtual Size OuterSize() const { return {}; }
  // Forms only: the client area as it would show on screen, drawn without showing the form;
  // empty where the backend cannot draw it.
  virtual RgbImage Snapshot() { return {}; }
  // The native window, for drawing into it directly (0 when there is none).
  virtual uintptr_t NativeHandle() const { return 0; }
};

// The system colours the owner-drawn parts use.
enum class SystemColour {
  ButtonFace,
  Highlight3D,   // the light edge of a raised part
  ButtonShadow,  // the inner shadow edge
  DarkShadow3D,  // the outer shadow edge
};

class FormsBackend {
 public:
  virtual ~FormsBackend() = default;
  virtual std::unique_ptr<ControlPeer> CreatePeer(Control& control) = 0;
  // Width and height of `text` on one line in `font`, in pixels.
  virtual Size TextSize(const Font& font, const std::string& text) = 0;
  // Draws `text` on one line into `to` with its top left at (x, y) (a picture box's Print). The
  // top byte of every pixel stays clear, as in all of the program's pictures.
  void DrawText(RgbImage& to, int x, int y, const Font& font, Colour colour,
                const std::string& text);
  virtual Colour GetSystemColour(SystemColour which) = 0;
  // The primary screen's area in pixels, as forms are placed on it.
  virtual Rect ScreenArea() = 0;
  // The hourglass over every window of the program while on.
  virtual void SetWaitCursor(bool on) = 0;
  // The longest time between the presses of a double click, in milliseconds.
  virtual uint32_t DoubleClickTime() { return 500; }

 protected:
  // DrawText on the toolkit; it may leave the top byte of the pixels as it pleases.
  virtual void DrawTextOn(RgbImage& to, int x, int y, const Font& font, Colour colour,
                          const std::string& text) = 0;
};

// Every property, in the order a backend applies them to a control's new peer: the window kind
// first, the value after the look that may remake a native control, visibility last.
inline constexpr Property kPropertiesOfANewPeer[] = {
    Property::Window,   Property::Font,    Property::Colours, Property::Caption,
    Property::Look,     Property::Value,   Property::Picture, Property::Buttons,
    Property::Geometry, Property::Enabled, Property::Visible,
};

// The installed backend. Forms may be made only while one is installed.
FormsBackend& Forms();
// Installs `backend` (nullptr removes it); returns the one before.
FormsBackend* UseFormsBackend(FormsBackend* backend);

}  // namespace varnok
