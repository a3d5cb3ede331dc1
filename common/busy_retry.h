// The one rule for a busy display: wait 50 ms with the scene timer stopped and messages
// processed, then do the same operation again, as often as it takes.
#pragma once

#include "platform/errors.h"
#include "platform/system_calls.h"

namespace varnok {

// Runs `operation`; while it fails with a busy display, waits (`stopTimer` stops the scene timer
// between the sleep and the messages) and runs it again. Any other failure goes to the caller.
template <typename Operation, typename StopTimer>
void RetryWhileBusy(Operation&& operation, StopTimer&& stopTimer) {
  for (;;) {
    try {
      operation();
      return;
    } catch (const VbError& e) {
      if (e.number() != kDdErrWasStillDrawing) throw;
      Sleep(50);
      stopTimer();
      DoEvents();
    }
  }
}

}  // namespace varnok
