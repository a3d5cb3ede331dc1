/*
 * Each Timer adds itself to a static registry when built and removes itself when destroyed, so the
 * pump can walk All() and fire the due ones. Intervals are measured from the pump's timeGetTime.
 */
#include "platform/timer.h"

#include <algorithm>

#include "platform/services.h"

namespace varnok {

namespace {
std::vector<Timer*>& Registry() {
  static std::vector<Timer*> timers;
  return timers;
}
}  // namespace

Timer::Timer(uint32_t intervalMs, std::function<void()> onTimer)
    : interval_(intervalMs), onTimer_(std::move(onTimer)) {
  Registry().push_back(this);
}

Timer::~Timer() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Timer*>& Timer::All() {
  return Registry();
}

void Timer::Restart() {
  start_ = Sys().pump->timeGetTime();
}

void Timer::SetInterval(uint32_t ms) {
  interval_ = ms;
  if (enabled_) Restart();
}

void Timer::SetEnabled(bool on) {
  if (on && !enabled_) Restart();
  enabled_ = on;
}

bool Timer::IsDue(uint32_t now) const {
  // An interval of 0 never fires, as with window timers.
  return enabled_ && !firing_ && interval_ > 0 && (now - start_) >= interval_;
}

uint32_t Timer::MsUntilDue(uint32_t now) const {
  // Unsigned subtraction survives the clock wrapping: a start of 0xFFFFFFF0 and a now of 0x10 give
  // 0x20.
  const uint32_t elapsed = now - start_;
  return elapsed >= interval_ ? 0 : interval_ - elapsed;
}

void Timer::Fire(uint32_t now) {
  // Several elapsed intervals still give one tick; the next interval starts now.
  start_ = now;
  if (!onTimer_) return;
  // While the handler runs, IsDue is false, so a nested pump cannot fire it again; Reset clears
  // the flag however the handler ends.
  firing_ = true;
  struct Reset {
    bool& f;
    ~Reset() { f = false; }
  } reset{firing_};
  onTimer_();
}

}  // namespace varnok
