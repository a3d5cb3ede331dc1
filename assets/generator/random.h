// Seeded pseudo-random numbers and coordinate hashes. Everything the generator draws comes from
// here, so a given seed always gives the same bytes on every run and every machine.
#pragma once

#include <cstdint>

namespace varnok::art {

// Mixes a 32-bit value into a well-spread 32-bit value.
uint32_t Mix32(uint32_t x);

// Hash of integer coordinates and a seed, as a float in [0, 1).
float Hash01(int32_t x, uint32_t seed);
float Hash01(int32_t x, int32_t y, uint32_t seed);
float Hash01(int32_t x, int32_t y, int32_t z, uint32_t seed);

// Small sequential generator (PCG-style, 64-bit state, 32-bit output).
class Rng {
 public:
  explicit Rng(uint64_t seed);

  uint32_t NextU32();
  // Uniform in [0, 1).
  double Uniform();
  // Uniform in [lo, hi).
  double Range(double lo, double hi);
  // Whole number in [lo, hi] inclusive.
  int Int(int lo, int hi);
  // Roughly normal (sum of four uniforms), mean 0, deviation 1.
  double Gauss();
  bool Chance(double p) { return Uniform() < p; }

 private:
  uint64_t state_;
};

}  // namespace varnok::art
