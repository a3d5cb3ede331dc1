// The window a saver run draws on, on a desktop: borderless, black and top-most over the screen
// the run starts on, with a plain black window over every other screen, following screens being
// added, removed or resized without ever leaving one uncovered. The drawing component shows its
// frames on it through its present target; input on it or on the black windows is reported as
// Windows key codes and mouse positions in device pixels of the window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ddraw/present_target.h"

namespace varnok {

class DesktopSaverWindow {
 public:
  struct Events {
    std::function<void(int16_t keyCode, int16_t shift)> keyDown;
    // Once, when the key is let go: a held key repeats as presses only.
    std::function<void(int16_t keyCode, int16_t shift)> keyUp;
    std::function<void(int16_t button, int16_t shift, float x, float y)> mouseDown;
    std::function<void(int16_t button, int16_t shift, float x, float y)> mouseMove;
    // The window system closes the window.
    std::function<void()> closing;
  };

  // Made by the desktop's backend, with `caption` as its title; not placed or shown yet.
  static std::unique_ptr<DesktopSaverWindow> Create(const std::string& caption, Events events);
  virtual ~DesktopSaverWindow() = default;

  // Placed over the primary screen, ready for frames.
  virtual void Place() = 0;
  virtual void Show() = 0;
  virtual void MakeTopMost() = 0;
  // Hidden, with the black windows.
  virtual void Hide() = 0;
  virtual ddraw::WindowHandle Handle() = 0;
  // Memory for surfaces that the display server reads without a copy, or nullptr.
  virtual ddraw::SurfaceAllocator* Allocator() = 0;
};

}  // namespace varnok
