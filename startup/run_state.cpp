/*
 * Keeps the one process-wide RunState, made on first use and reset in place.
 */
#include "startup/run_state.h"

namespace varnok {

RunState& TheRun() {
  static RunState state;
  return state;
}

void ResetRunState() {
  TheRun() = RunState{};
}

}  // namespace varnok
