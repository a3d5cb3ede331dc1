// The error handling that the drawing procedures share.
#pragma once

#include <string>

#include "common/busy_retry.h"
#include "platform/errors.h"
#include "scenes/scene_api.h"

namespace varnok {

// A busy blitter: wait 50 ms, stop the scene timer, let messages run, and do the same operation
// again, as often as it takes. Any other failure goes to the caller.
template <typename F>
void RetryWhileBusy(F&& operation) {
  varnok::RetryWhileBusy(operation, [] { DisableSceneTimer(); });
}

// The general report with `suffix` (" in PickAScene", " in UpdatePrimary"; with the last
// procedure and start-up reference for " in Main sub"), then the desktop back and the end of the
// process.
[[noreturn]] void ReportAndEnd(const VbError& error, const std::string& suffix,
                               bool withRunLines = false);

}  // namespace varnok
