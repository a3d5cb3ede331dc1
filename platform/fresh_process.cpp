/*
 * Holds the registered resets in one list; ResetToFreshProcess runs them in order.
 */
#include "platform/fresh_process.h"

#include <vector>

namespace varnok {

namespace {
std::vector<void (*)()>& Resets() {
  // A function-local static, so registrations made during static initialisation find the list
  // already built.
  static std::vector<void (*)()> resets;
  return resets;
}
}  // namespace

FreshProcessReset::FreshProcessReset(void (*reset)()) {
  Resets().push_back(reset);
}

void ResetToFreshProcess() {
  for (void (*reset)() : Resets()) reset();
}

}  // namespace varnok
