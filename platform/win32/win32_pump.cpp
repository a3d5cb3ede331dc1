#include "platform/win32/win32_pump.h"

#include <cstdlib>

#include "platform/win32/win32_form_input.h"
#include "platform/win32/win_api.h"

namespace varnok {

Win32Pump::Win32Pump() {
  // Lets a run be started just before the millisecond counter wraps, to check that nothing
  // depends on the counter growing.
  if (const char* o = std::getenv("VARNOK_TIME_OFFSET")) {
    offset_ = static_cast<uint32_t>(std::strtoul(o, nullptr, 0));
  }
  // Sleep and the wait below wake within a millisecond or two instead of the default 15.6 ms
  // tick, which the frame loop's pacing needs.
  timeBeginPeriod(1);
}

uint32_t Win32Pump::timeGetTime() {
  return offset_ + ::timeGetTime();
}

void Win32Pump::Sleep(uint32_t ms) {
  ::Sleep(ms);
}

void Win32Pump::ProcessHostEvents() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // The program ends its process itself; no loop of its own waits for WM_QUIT.
    if (msg.message == WM_QUIT) continue;
    // The forms layer sees their keys and the pointer first: what it takes goes no further.
    if (Win32FormsTakeInput(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void Win32Pump::WaitForEvents(std::optional<uint32_t> maxMs) {
  MsgWaitForMultipleObjectsEx(0, nullptr, maxMs ? *maxMs : INFINITE, QS_ALLINPUT,
                              MWMO_INPUTAVAILABLE);
}

}  // namespace varnok
