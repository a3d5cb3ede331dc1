// The window of a hosted run as the window the primary surface shows frames on: a screensaver
// daemon's window, or the window --window opens. A picture can be laid over the frames (the intro
// splash, which a hosted run does not show as a window of its own).
#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <memory>

#include "platform/ddraw/pixel_memory.h"
#include "platform/ddraw/present_target.h"

namespace varnok {

class HostPresentTarget : public ddraw::PresentTarget {
 public:
  // Another program's X window, drawn into straight through the X server; nullptr when the
  // window cannot take our pixels (no X11, or a visual we cannot write).
  static std::unique_ptr<HostPresentTarget> ForWindow(unsigned long window, QSize size);

  // Memory for surfaces that the display server reads without a copy, or nullptr.
  virtual ddraw::SurfaceAllocator* Allocator() = 0;
  // The window's new size; the frames keep theirs until the run makes new ones.
  virtual void SetClientSize(QSize size) = 0;
  // The last frame again, and the overlay, where the window was uncovered.
  virtual void Redraw(const Region& region) = 0;
  // `picture` centred over every frame from now on, shrunk to fit the window if needed.
  virtual void SetOverlay(const QImage& picture) = 0;
  virtual void ClearOverlay() = 0;

 protected:
  // `picture` as it is laid over a window of `size`: shrunk, keeping its shape, where it is
  // larger, in 32-bit RGB; `origin` is where it goes. A null image when it cannot be shown.
  static QImage FitOverlay(const QImage& picture, QSize size, QPoint& origin);
};

}  // namespace varnok
