// One present of a frame in which one sprite moved, and one in which nothing changed, at three
// screen sizes, through the component onto a window in memory.
#include <benchmark/benchmark.h>

#include "platform/ddraw/device.h"
#include "platform/ddraw/memory_window.h"
#include "platform/testing/fake_platform.h"

namespace varnok::ddraw {
namespace {

// Sets up a screen-sized back surface shown through the primary on an in-memory window, plus a
// sheet holding six 34x72 cells side by side.
struct Rig {
  explicit Rig(int w, int h) : window(Size{w, h}) {
    fp.screen.width = w;
    fp.screen.height = h;
    dd = DirectDrawCreate();
    primary = dd->CreateSurface({DDSD_CAPS, DDSCAPS_PRIMARYSURFACE});
    back = dd->CreateSurface({DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH, DDSCAPS_OFFSCREENPLAIN, w, h});
    primary->SetWindow(window.Handle());
    const RgbImage cells(6 * 34, 72, Rgb(90, 80, 70));
    sheet = dd->CreateSurfaceFromPicture(cells);
    // The first present sends the whole frame, so the timed loops start from a window that already
    // matches the back surface.
    Show();
  }
  void Show() {
    primary->Blt({0, 0, back->Width(), back->Height()}, *back,
                 {0, 0, back->Width(), back->Height()}, DDBLT_WAIT);
  }
  FakePlatform fp;
  MemoryWindow window;
  std::shared_ptr<DirectDraw> dd;
  std::shared_ptr<DirectDrawSurface> primary, back, sheet;
};

void BM_PresentOneSpriteChanged(benchmark::State& state) {
  Rig rig(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  // Scales a 512x384 layout to the screen. For example, at 1920x1080 sx = 3.75 and sy = 2.8125, so
  // the sprite goes to (1083, 180) with size 127x202.
  const float sx = rig.back->Width() / 512.0f, sy = rig.back->Height() / 384.0f;
  const DdRect dest{static_cast<int>(289 * sx), static_cast<int>(64 * sy),
                    static_cast<int>(34 * sx), static_cast<int>(72 * sy)};
  int frame = 0;
  for (auto _ : state) {
    // Cycles through the six cells, each stretched from 34x72 to the scaled sprite size.
    rig.back->Blt(dest, *rig.sheet, {34 * (frame++ % 6), 0, 34, 72}, DDBLT_WAIT);
    rig.Show();
  }
}

void BM_PresentNothingChanged(benchmark::State& state) {
  Rig rig(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) rig.Show();
  // Subtracts the present made while the rig was built, so only presents from the timed loop are
  // counted.
  state.counters["window_calls"] = rig.window.presents - 1;
}

// Runs each benchmark at 640x480, 1920x1080 and 3840x2160.
#define SIZES Args({640, 480})->Args({1920, 1080})->Args({3840, 2160})
BENCHMARK(BM_PresentOneSpriteChanged)->SIZES;
BENCHMARK(BM_PresentNothingChanged)->SIZES;

}  // namespace
}  // namespace varnok::ddraw

BENCHMARK_MAIN();
