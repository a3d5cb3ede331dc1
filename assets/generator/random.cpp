/*
 * Turns seeds and integer coordinates into repeatable pseudo-random values. Mix32 is the shared
 * scrambler: the Hash01 overloads fold each coordinate into a running hash through it, and ToUnit
 * maps the result to a float. Rng keeps one 64-bit state that each NextU32 call advances, and
 * every other draw method consumes one or more NextU32 outputs. As a result, the order of calls
 * decides which numbers come out.
 */
#include "random.h"

#include <cmath>

namespace varnok::art {

uint32_t Mix32(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

namespace {
constexpr float kInv24 = 1.0f / 16777216.0f;
float ToUnit(uint32_t h) {
  // Only the top 24 bits are kept, because a float holds every 24-bit integer exactly. The largest
  // input, 0xFFFFFFFF, gives 16777215 / 16777216, just under 1, so the result never rounds up to
  // 1.0.
  return static_cast<float>(h >> 8) * kInv24;
}
}  // namespace

float Hash01(int32_t x, uint32_t seed) {
  return ToUnit(Mix32(static_cast<uint32_t>(x) * 0x9E3779B1U ^ Mix32(seed)));
}

float Hash01(int32_t x, int32_t y, uint32_t seed) {
  // Each coordinate gets its own odd multiplier and is mixed in one after another, so (x, y) and
  // (y, x) hash differently. The seed offset here differs from the 3D one, so the same seed starts
  // both overloads from different values.
  uint32_t h = Mix32(seed + 0x68E31DA4U);
  h = Mix32(h ^ static_cast<uint32_t>(x) * 0x9E3779B1U);
  h = Mix32(h ^ static_cast<uint32_t>(y) * 0x85EBCA77U);
  return ToUnit(h);
}

float Hash01(int32_t x, int32_t y, int32_t z, uint32_t seed) {
  uint32_t h = Mix32(seed + 0x1B873593U);
  h = Mix32(h ^ static_cast<uint32_t>(x) * 0x9E3779B1U);
  h = Mix32(h ^ static_cast<uint32_t>(y) * 0x85EBCA77U);
  h = Mix32(h ^ static_cast<uint32_t>(z) * 0xC2B2AE3DU);
  return ToUnit(h);
}

Rng::Rng(uint64_t seed) : state_(0) {
  // The first step moves state_ from 0 to the increment, so even seed 0 leaves a nonzero state.
  // The seed is then added, and a second step scrambles it before the first real output.
  NextU32();
  state_ += seed * 0x9E3779B97F4A7C15ULL + 0x2545F4914F6CDD1DULL;
  NextU32();
}

uint32_t Rng::NextU32() {
  const uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
  // The output is taken from the old state and rotated by its top 5 bits (0..31). The & 31 keeps
  // the left shift in range when rot is 0.
  const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const uint32_t rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

double Rng::Uniform() {
  return static_cast<double>(NextU32()) * (1.0 / 4294967296.0);
}

double Rng::Range(double lo, double hi) {
  return lo + (hi - lo) * Uniform();
}

int Rng::Int(int lo, int hi) {
  // For example, Int(1, 6) gives span 6, NextU32() % 6 lies in 0..5, and lo is added to give 1..6.
  // When lo equals hi the span is 1 and lo always comes back.
  const uint32_t span = static_cast<uint32_t>(hi - lo + 1);
  return lo + static_cast<int>(NextU32() % span);
}

double Rng::Gauss() {
  // Four uniforms sum to mean 2 and variance 4/12. Subtracting 2 and multiplying by sqrt(3) gives
  // variance 1, with results bounded to about ±3.46.
  const double s = Uniform() + Uniform() + Uniform() + Uniform();
  return (s - 2.0) * std::sqrt(3.0);
}

}  // namespace varnok::art
