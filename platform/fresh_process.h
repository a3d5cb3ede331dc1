// Process-wide state back to that of a fresh process, for tests that run many runs in one
// process. Each module registers the reset of its state beside the state itself, so a new global
// cannot be missed by a test fixture.
#pragma once

namespace varnok {

// Registers `reset` at static initialisation: `const FreshProcessReset kReset{&ResetMyState};`
// in the file that owns the state.
class FreshProcessReset {
 public:
  explicit FreshProcessReset(void (*reset)());
};

// Runs every registered reset, in the order they were registered.
void ResetToFreshProcess();

}  // namespace varnok
