// A window timer as the forms use it: an interval, an Enabled switch and a handler. A timer never
// interrupts running code; it fires only where pending messages are processed (MessagePump).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace varnok {

class Timer {
 public:
  explicit Timer(uint32_t intervalMs = 0, std::function<void()> onTimer = {});
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void SetHandler(std::function<void()> onTimer) { onTimer_ = std::move(onTimer); }
  uint32_t Interval() const { return interval_; }
  // A new interval starts counting afresh, as the forms expect.
  void SetInterval(uint32_t ms);
  bool Enabled() const { return enabled_; }
  // Enabling a timer that is already enabled keeps its count; enabling a disabled one starts a
  // full interval.
  void SetEnabled(bool on);

  // Pump side.
  bool IsDue(uint32_t now) const;
  bool Firing() const { return firing_; }
  uint32_t MsUntilDue(uint32_t now) const;  // 0 when due; only meaningful while enabled
  void Fire(uint32_t now);

  static const std::vector<Timer*>& All();

 private:
  void Restart();

  uint32_t interval_ = 0;
  bool enabled_ = false;
  bool firing_ = false;
  uint32_t start_ = 0;  // time the current interval began (wrap-safe differences)
  std::function<void()> onTimer_;
};

}  // namespace varnok
