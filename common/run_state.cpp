/*
 * The single run state, created on first use; ResetRunState, registered as a fresh-process reset,
 * restores its defaults.
 */
#include "common/run_state.h"

#include "platform/fresh_process.h"

namespace varnok {

RunState& TheRun() {
  static RunState state;
  return state;
}

void ResetRunState() {
  TheRun() = RunState{};
}

namespace {
const FreshProcessReset kReset{&ResetRunState};
}  // namespace

}  // namespace varnok
