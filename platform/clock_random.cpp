#include "platform/clock_random.h"

#include <chrono>
#include <cstdint>

namespace varnok {

void ClockRandom::SeedFromClock() {
  engine_.seed(static_cast<uint32_t>(std::random_device{}()) ^
               static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

float ClockRandom::Next() {
  // 24 random bits give every representable single-precision step in [0, 1).
  return static_cast<float>(engine_() >> 8) / 16777216.0f;
}

}  // namespace varnok
