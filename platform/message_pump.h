// Time and the "process pending messages" step.
//
// The program is single-threaded and cooperative: input handlers and timer ticks run only where
// running code calls DoEvents (or waits in RunModal). Sleep never processes messages.
// Two implementations: QtPump (wall clock, Qt events) and VirtualPump (tests: sleeping and
// waiting advance a virtual clock at once, so a 15-second timer costs no wall time).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace varnok {

class MessagePump {
 public:
  virtual ~MessagePump() = default;

  // Milliseconds since an arbitrary start; wraps at 2^32 like the system counter.
  virtual uint32_t timeGetTime() = 0;
  // Suspends the thread; no message is processed meanwhile. Sleep(0) only yields.
  virtual void Sleep(uint32_t ms) = 0;

  // Processes what is pending: host input and window events, then every timer that is due.
  void DoEvents();

  // Processes messages and waits, without spinning, until `finished` is true. Timers keep firing.
  void RunModal(const std::function<bool()>& finished);

  // Milliseconds until the next enabled timer is due, if any.
  std::optional<uint32_t> NextTimerDue();

 protected:
  virtual void ProcessHostEvents() = 0;
  // Blocks until a host event may have arrived or `maxMs` has passed (no limit when empty).
  virtual void WaitForEvents(std::optional<uint32_t> maxMs) = 0;

 private:
  void FireDueTimers();
};

}  // namespace varnok
