/*
 * Holds the one process-wide Diagnostics, which each fresh process reset clears. Enter matches a
 * call against the failure rules in the order they were added, logs it when recording, and then
 * raises any injected failure.
 */
#include "platform/ddraw/diagnostics.h"

#include "platform/fresh_process.h"

namespace varnok::ddraw {

namespace {
// Registered at static initialisation, so ResetToFreshProcess also clears rules and the log.
const FreshProcessReset kReset{[] { Diag().Reset(); }};
}  // namespace

Diagnostics& Diag() {
  static Diagnostics diagnostics;
  return diagnostics;
}

void Diagnostics::FailNext(const std::string& op, int32_t number, int times, int skip,
                           uint64_t surface) {
  rules_.push_back({op, number, times, skip, surface});
}

void Diagnostics::Reset() {
  rules_.clear();
  calls.clear();
  recording = false;
}

void Diagnostics::Enter(const char* op, uint64_t surface, uint64_t source, const DdRect& dest,
                        const DdRect& src, int32_t flags) {
  // With no rules and recording off, calls cost nothing.
  if (rules_.empty() && !recording) return;
  OperationCall call{op, surface, source, dest, src, flags, 0};
  for (auto it = rules_.begin(); it != rules_.end(); ++it) {
    if (it->op != call.op || (it->surface != 0 && it->surface != call.surface)) continue;
    // Matching calls first use up skip, then each failure uses up times; at zero the rule is
    // erased, and only the first matching rule acts.
    if (it->skip > 0) {
      --it->skip;
      continue;
    }
    call.failedWith = it->number;
    if (--it->times <= 0) rules_.erase(it);
    break;
  }
  const int32_t failure = call.failedWith;
  // The call is logged before raising, so the log shows failedWith.
  if (recording) calls.push_back(std::move(call));
  if (failure != 0) RaiseError(failure, "injected");
}

}  // namespace varnok::ddraw
