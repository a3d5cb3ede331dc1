// A top-level widget as the window the primary surface shows frames on. On X11 the frame's pixels
// go straight to the widget's window (only the changed rectangles, and nothing when nothing
// changed); elsewhere the widget paints them through Qt. Sizes and positions here are in device
// pixels, also on a scaled high-DPI desktop.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <memory>

#include "platform/ddraw/present_target.h"
#include "platform/qt/x11_output.h"

namespace varnok {

class WidgetPresentTarget : public ddraw::PresentTarget {
 public:
  // Chooses the way of drawing for `widget`, which must not have its native window yet: direct
  // drawing needs the widget to leave its window to us (see PaintsDirectly).
  explicit WidgetPresentTarget(QWidget* widget);

  // True when frames go straight to the window; the widget then returns no paint engine and
  // calls Redraw from its paint events.
  bool PaintsDirectly() const { return x11_ != nullptr; }
  // Memory for surfaces that the display server reads without a copy, or nullptr.
  ddraw::SurfaceAllocator* Allocator() { return x11_.get(); }

  Size ClientSize() const override;
  void Present(const std::shared_ptr<const ddraw::PixelMemory>& pixels, const Region& region,
               Point origin) override;

  // Paint event of a directly drawn widget: the last frame again where the window was uncovered
  // (the server has made the rest black).
  void Redraw(const QRegion& widgetRegion);
  // Paint event otherwise: what the frames have shown so far, black where none was.
  void Paint(QPainter& painter, const QRegion& widgetRegion);

  static bool CanPaintDirectly();

 private:
  QRegion ToDevice(const QRegion& widgetRegion) const;
  QRegion ToWidget(const QRegion& deviceRegion) const;

  QWidget* widget_;
  std::unique_ptr<X11Output> x11_;
  std::shared_ptr<const ddraw::PixelMemory> last_;
  Point lastOrigin_;
  // When Qt paints: the window's pixels, copied at each Present. Qt paints later and merges the
  // areas it was asked to update, while a frame may come from several surfaces and a surface
  // changes after it was shown: painting straight from the last surface shown would show its
  // pixels where an earlier Present had put another's.
  QImage shown_;
};

}  // namespace varnok
