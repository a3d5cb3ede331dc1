// Flags and status bits of the sound component, with the values the program passes and tests.
#pragma once

#include <cstdint>

namespace varnok {

inline constexpr int32_t kDsbPlayLooping = 1;       // Play flag: repeat until stopped
inline constexpr int32_t kDsbStatusPlaying = 1;     // GetStatus bit
inline constexpr int32_t kDsbStatusBufferLost = 2;  // GetStatus bit
inline constexpr int32_t kDsSclNormal = 1;          // SetCooperativeLevel

// Volume in hundredths of a decibel: 0 is the wave's own level, -10000 silence.
inline constexpr int32_t kDsbVolumeMax = 0;
inline constexpr int32_t kDsbVolumeMin = -10000;

}  // namespace varnok
