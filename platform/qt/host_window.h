// A window that a run draws into in place of a saver window of its own (a hosted run): a
// screensaver daemon's window, or the ordinary window that --window opens. The run only learns
// its size, the parts of it that need repainting, and that it is gone.
#pragma once

#include <QRegion>
#include <QSize>
#include <functional>

namespace varnok {

class HostWindow {
 public:
  virtual ~HostWindow() = default;

  // Its size in pixels, as last reported.
  virtual QSize Size() const = 0;

  // Delivered from the event loop.
  std::function<void()> onDestroyed;
  std::function<void(QSize)> onResized;
  std::function<void(const QRegion&)> onExposed;
};

}  // namespace varnok
