// What one present costs with GDI under the window system it runs on: a whole 1920 x 1080 frame,
// and a sprite's rectangle, from the drawing component's own memory (SetDIBitsToDevice) and from
// a DIB section (BitBlt from a memory device context), in processor time per present.
//   gdi_present_bench.exe [presents]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "platform/win32/dib.h"
#include "platform/win32/gdi_present_target.h"
#include "platform/win32/win_api.h"

namespace varnok {
namespace {

// Returns the process's kernel plus user time in milliseconds. A FILETIME counts 100-nanosecond
// units, split into a high and a low 32-bit word. The high word is scaled by 2^32 to rebuild the
// count, and dividing by 1e4 turns it into milliseconds, so 25,000,000 units read as 2500 ms.
double CpuMs() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  auto ms = [](FILETIME f) {
    return (static_cast<double>(f.dwHighDateTime) * 4294967296.0 + f.dwLowDateTime) / 1e4;
  };
  return ms(kernel) + ms(user);
}

// Dispatches every message waiting for this thread, so the window's queue does not keep growing
// while presents run back to back.
void Settle() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// Makes one present before the clock starts, so setup done on the first call is not counted.
// Messages are drained on every 16th present (i = 0, 16, 32, …). GdiFlush runs before the clock is
// read, so GDI calls still batched are finished and counted. Wall time comes from GetTickCount,
// which is coarse, so it means something only over many presents.
void Measure(const char* what, int presents, const std::function<void()>& present) {
  present();
  const double start = CpuMs();
  const DWORD wallStart = GetTickCount();
  for (int i = 0; i < presents; ++i) {
    present();
    if (i % 16 == 0) Settle();
  }
  GdiFlush();
  std::printf("%-44s %8.3f ms CPU, %8.3f ms wall per present\n", what, (CpuMs() - start) / presents,
              static_cast<double>(GetTickCount() - wallStart) / presents);
}

}  // namespace
}  // namespace varnok

int main(int argc, char** argv) {
  using namespace varnok;
  // The first argument sets the number of whole-frame presents, 200 by default; the sprite runs
  // use ten times that.
  const int presents = argc > 1 ? std::atoi(argv[1]) : 200;
  const int w = 1920, h = 1080;
  // A visible topmost popup at exactly the frame's size, so the whole 1920 x 1080 frame falls
  // inside its client area.
  HWND window = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, w, h,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  Settle();
  GdiPresentTarget target(window);

  auto heap = std::shared_ptr<ddraw::PixelMemory>(ddraw::HeapPixels::Create(w, h));
  for (int y = 0; y < h; ++y) {
    // The product x * y wraps to 32 bits and the top byte is forced opaque, so neighbouring pixels
    // differ across the frame.
    for (int x = 0; x < w; ++x) heap->Row(y)[x] = 0xFF000000u | static_cast<uint32_t>(x * y);
  }
  // Left 900, top 400, 127 wide and 202 high, the same shape Present and blt read from a Rect.
  const Rect sprite{900, 400, 127, 202};
  Measure("whole frame, SetDIBitsToDevice", presents, [&] {
    target.Present(heap, Region(Rect{0, 0, w, h}), Point{0, 0});
  });
  // A sprite costs far less than a whole frame, so ten times as many presents keep the total time
  // measurable.
  Measure("one sprite, SetDIBitsToDevice", presents * 10, [&] {
    target.Present(heap, Region(sprite), Point{0, 0});
  });

  // The same frame copied into a DIB section with TopDownRgb32's layout: 1920 * 1080 * 4 =
  // 8,294,400 bytes, selected into a memory DC so BitBlt can read from it.
  const BITMAPINFO info = TopDownRgb32(w, h);
  void* bits = nullptr;
  HDC memory = CreateCompatibleDC(nullptr);
  HBITMAP section = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  SelectObject(memory, section);
  std::memcpy(bits, heap->Data(), static_cast<size_t>(w) * h * 4);
  // Takes and releases the window's DC on every present, so each present's cost includes getting
  // the DC.
  auto blt = [&](const Rect& r) {
    HDC dc = GetDC(window);
    BitBlt(dc, r.left, r.top, r.width, r.height, memory, r.left, r.top, SRCCOPY);
    ReleaseDC(window, dc);
  };
  Measure("whole frame, BitBlt from a DIB section", presents, [&] { blt(Rect{0, 0, w, h}); });
  Measure("one sprite, BitBlt from a DIB section", presents * 10, [&] { blt(sprite); });
  // The memory DC is deleted before the section it still has selected.
  DeleteDC(memory);
  DeleteObject(section);
  DestroyWindow(window);
  return 0;
}
