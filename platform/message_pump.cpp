/*
 * Runs pending host events and then due timers, and between rounds waits no longer than the next
 * timer needs.
 */
#include "platform/message_pump.h"

#include <vector>

#include "platform/timer.h"

namespace varnok {

void MessagePump::DoEvents() {
  ProcessHostEvents();
  FireDueTimers();
}

void MessagePump::FireDueTimers() {
  // A handler may create, delete or toggle timers, so work from a snapshot and re-check each one.
  const std::vector<Timer*> snapshot = Timer::All();
  for (Timer* t : snapshot) {
    const auto& live = Timer::All();
    bool stillThere = false;
    for (Timer* l : live) stillThere = stillThere || l == t;
    if (!stillThere) continue;
    // Read for each timer, because earlier handlers may have used time.
    const uint32_t now = timeGetTime();
    if (t->IsDue(now)) t->Fire(now);
  }
}

std::optional<uint32_t> MessagePump::NextTimerDue() {
  const uint32_t now = timeGetTime();
  std::optional<uint32_t> next;
  for (Timer* t : Timer::All()) {
    // Disabled, zero-interval and running timers set no deadline; when none is left, the wait has
    // no limit.
    if (!t->Enabled() || t->Interval() == 0 || t->Firing()) continue;
    const uint32_t ms = t->MsUntilDue(now);
    if (!next || ms < *next) next = ms;
  }
  return next;
}

void MessagePump::RunModal(const std::function<bool()>& finished) {
  DoEvents();
  while (!finished()) {
    WaitForEvents(NextTimerDue());
    DoEvents();
  }
}

}  // namespace varnok
