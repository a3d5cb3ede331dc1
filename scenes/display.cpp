#include "scenes/display.h"

#include <algorithm>
#include <cmath>

#include "common/run_state.h"
#include "platform/fresh_process.h"
#include "platform/numeric.h"
#include "scenes/saver_form.h"
#include "scenes/scene_timer.h"

namespace varnok {

DisplayObjects& Display() {
  // Never destroyed: when the display connection breaks, the toolkit ends the process through
  // exit(), and surfaces that let go of their server memory then would talk to a dead display.
  static auto& objects = *new DisplayObjects;
  return objects;
}

int32_t ScaleToPixels(int32_t design, float scale) {
  // Single precision, as the scales are kept, then rounded halves to even.
  const float product = static_cast<float>(design) * scale;
  return ToInt32(static_cast<double>(product));
}

ddraw::DdRect ScaledRect(int32_t x, int32_t y, int32_t w, int32_t h) {
  const RunState& run = TheRun();
  return {ScaleToPixels(x, run.ScaleX), ScaleToPixels(y, run.ScaleY), ScaleToPixels(w, run.ScaleX),
          ScaleToPixels(h, run.ScaleY)};
}

ddraw::DdRect InsideOf(const ddraw::DirectDrawSurface& surface, const ddraw::DdRect& r) {
  const Rect cut = r.ToRect().Intersected({0, 0, surface.Width(), surface.Height()});
  if (cut.IsEmpty()) return {0, 0, 0, 0};
  return {cut.left, cut.top, cut.width, cut.height};
}

FrameArea FrameForWindow(Size window, bool force640) {
  const int w = std::max(window.width, 1);
  const int h = std::max(window.height, 1);
  FrameArea f;
  if (force640 && w > 640) {
    f.width = 640;
    f.height = 480;
  } else {
    // Each side held to a surface's limit, then both shrunk alike to the pixel budget.
    double fw = std::min(w, ddraw::kMaxSurfaceSide);
    double fh = std::min(h, ddraw::kMaxSurfaceSide);
    const double pixels = fw * fh;
    if (pixels > kMaxFramePixels) {
      const double shrink = std::sqrt(kMaxFramePixels / pixels);
      fw *= shrink;
      fh *= shrink;
    }
    f.width = static_cast<int16_t>(std::max(1, static_cast<int>(fw)));
    f.height = static_cast<int16_t>(std::max(1, static_cast<int>(fh)));
    if (f.width == w && f.height == h) return f;
  }
  // Centred, but within the first 32768 pixels: drawing requests give a window's pixels 16-bit
  // coordinates, so nothing further right or down can be drawn on.
  f.offsetX = ToInt16(std::min((w - f.width) / 2.0, 32768.0 - f.width));
  f.offsetY = ToInt16(std::min((h - f.height) / 2.0, 32768.0 - f.height));
  return f;
}

void ResetScenes() {
  Display() = DisplayObjects{};
  SceneTimer().SetEnabled(false);
  ResetSaverForm();
}

namespace {
const FreshProcessReset kReset{&ResetScenes};
}

}  // namespace varnok
