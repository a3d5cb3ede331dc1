// The program's random source: a Mersenne Twister seeded from the system's entropy and the clock.
#pragma once

#include <random>

#include "platform/services.h"

namespace varnok {

class ClockRandom : public RandomSource {
 public:
  void SeedFromClock() override;
  float Next() override;

 private:
  std::mt19937 engine_{1};
};

}  // namespace varnok
