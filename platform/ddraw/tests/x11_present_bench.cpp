// One present through the real window path: the frame's changed rectangles put from shared
// memory onto an X window (run it under an X server, e.g. Xvfb -screen 0 3840x2160x24).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include "platform/ddraw/device.h"
#include "platform/qt/widget_present_target.h"
#include "platform/testing/fake_platform.h"

namespace varnok::ddraw {
namespace {

class Painted : public QWidget {
 public:
  Painted() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {}
  std::unique_ptr<WidgetPresentTarget> target;

 protected:
  // When the target paints the window itself, no paint engine is returned and Qt does not paint
  // over it; otherwise the widget paints as usual.
  QPaintEngine* paintEngine() const override {
    return target && target->PaintsDirectly() ? nullptr : QWidget::paintEngine();
  }
};

// The allocator is set before the device and its surfaces are made, so their pixels live in the
// target's memory. The sheet holds six 34 x 72 cells, cell i tinted 40 * i, and a first Show puts
// a whole frame up before any timing.
struct Rig {
  Rig(int w, int h) {
    fp.screen.width = w;
    fp.screen.height = h;
    window.setGeometry(0, 0, w, h);
    window.target = std::make_unique<WidgetPresentTarget>(&window);
    SetSurfaceAllocator(window.target->Allocator());
    window.show();
    QApplication::processEvents();
    dd = DirectDrawCreate();
    primary = dd->CreateSurface({DDSD_CAPS, DDSCAPS_PRIMARYSURFACE});
    back = dd->CreateSurface({DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH, DDSCAPS_OFFSCREENPLAIN, w, h});
    primary->SetWindow(window.target->Handle());
    RgbImage cells(6 * 34, 72);
    for (int i = 0; i < 6; ++i)
      for (int y = 0; y < 72; ++y)
        for (int x = 0; x < 34; ++x) cells.SetPixel(i * 34 + x, y, Rgb(40 * i, x * 7, y * 3));
    sheet = dd->CreateSurfaceFromPicture(cells);
    Show();
  }
  // The destructor body runs before members are destroyed, so the allocator pointing into
  // window.target is cleared while the target still exists.
  ~Rig() { SetSurfaceAllocator(nullptr); }
  void Show() {
    primary->Blt({0, 0, back->Width(), back->Height()}, *back,
                 {0, 0, back->Width(), back->Height()}, DDBLT_WAIT);
  }
  FakePlatform fp;
  Painted window;
  std::shared_ptr<DirectDraw> dd;
  std::shared_ptr<DirectDrawSurface> primary, back, sheet;
};

void BM_X11PresentOneSpriteChanged(benchmark::State& state) {
  Rig rig(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  // Without direct painting the figures would not measure the X path.
  if (!rig.window.target->PaintsDirectly()) state.SkipWithError("not on X11");
  // Scales a sprite from a 512 x 384 grid: at 1920 x 1080, sx = 3.75 and sy = 2.8125 give dest
  // {1083, 180, 127, 202} after truncation.
  const float sx = rig.back->Width() / 512.0f, sy = rig.back->Height() / 384.0f;
  const DdRect dest{static_cast<int>(289 * sx), static_cast<int>(64 * sy),
                    static_cast<int>(34 * sx), static_cast<int>(72 * sy)};
  int frame = 0;
  for (auto _ : state) {
    // Cycling through the six cells makes every frame differ from the one before, so each present
    // has one changed rectangle.
    rig.back->Blt(dest, *rig.sheet, {34 * (frame++ % 6), 0, 34, 72}, DDBLT_WAIT);
    rig.Show();
  }
}

void BM_X11PresentNothingChanged(benchmark::State& state) {
  Rig rig(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  // The back surface is never drawn on, so this times a present with nothing changed.
  for (auto _ : state) rig.Show();
}

void BM_X11PresentWholeFrame(benchmark::State& state) {
  Rig rig(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    // Redrawing the whole back surface makes every pixel count as changed.
    rig.back->DrawPicture(rig.sheet->Copy());  // as a scene change does
    rig.Show();
  }
}

#define SIZES Args({640, 480})->Args({1920, 1080})->Args({3840, 2160})
BENCHMARK(BM_X11PresentOneSpriteChanged)->SIZES;
BENCHMARK(BM_X11PresentNothingChanged)->SIZES;
BENCHMARK(BM_X11PresentWholeFrame)->SIZES;

}  // namespace
}  // namespace varnok::ddraw

// The QApplication has to exist before any Rig makes its widget.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
