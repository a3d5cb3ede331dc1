/*
 * Keeps scheduled events keyed by (time, sequence), so events due at the same time run in the
 * order they were scheduled. Waits move the clock forward instead of blocking.
 */
#include "platform/testing/virtual_pump.h"

#include <stdexcept>

namespace varnok {

void VirtualPump::At(uint64_t atMs, std::function<void()> fn) {
  events_.emplace(std::make_pair(atMs, seq_++), std::move(fn));
}

void VirtualPump::ProcessHostEvents() {
  while (!events_.empty() && events_.begin()->first.first <= now_) {
    auto fn = std::move(events_.begin()->second);
    // Removed before it runs, so fn can schedule further events safely.
    events_.erase(events_.begin());
    fn();
  }
}

void VirtualPump::WaitForEvents(std::optional<uint32_t> maxMs) {
  std::optional<uint64_t> wait;
  if (maxMs) wait = *maxMs;
  if (!events_.empty()) {
    const uint64_t at = events_.begin()->first.first;
    const uint64_t d = at > now_ ? at - now_ : 0;
    if (!wait || d < *wait) wait = d;
  }
  // An unbounded wait, or one longer than maxModalWaitMs, throws instead of hanging.
  if (!wait || *wait > maxModalWaitMs) {
    throw std::logic_error("virtual modal wait with nothing that could end it");
  }
  now_ += *wait;
}

}  // namespace varnok
