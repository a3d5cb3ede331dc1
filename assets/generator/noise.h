// Smooth noise fields built on the coordinate hashes: gradient noise in two and three
// dimensions, fractal sums of it, and cellular (Worley) distances for stone and slab patterns.
#pragma once

#include <cstdint>

namespace varnok::art {

// Gradient noise, roughly in [-1, 1], zero at lattice points.
float Noise2(float x, float y, uint32_t seed);
float Noise3(float x, float y, float z, uint32_t seed);

// Fractal sum of octaves (each twice the frequency and `gain` times the amplitude of the last),
// normalised to roughly [-1, 1].
float Fbm2(float x, float y, int octaves, uint32_t seed, float gain = 0.5f);
float Fbm3(float x, float y, float z, int octaves, uint32_t seed, float gain = 0.5f);

// Ridged fractal in [0, 1]: sharp crests where the noise crosses zero.
float Ridged2(float x, float y, int octaves, uint32_t seed);

// Fractal noise that repeats exactly with period 1 in `phase`: the field is sampled on a circle
// through a third dimension, so animation driven by it loops without a jump.
float LoopFbm(float x, float y, float phase, float radius, int octaves, uint32_t seed);

struct CellSample {
  float f1;       // distance to the nearest feature point
  float f2;       // distance to the second nearest
  int32_t cellX;  // lattice cell of the nearest point (a stable id for the cell)
  int32_t cellY;
  float id;  // hash of that cell in [0, 1)
};

// Cellular noise with one jittered feature point per unit cell.
CellSample Cells2(float x, float y, uint32_t seed, float jitter = 0.85f);

}  // namespace varnok::art
