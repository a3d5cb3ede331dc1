// Wave files made byte by byte, each with what a reader must make of it: every encoding the
// program reads, chunks in unusual places, and damaged or unplayable files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace varnok::testing {

struct HandmadeWave {
  std::string name;
  std::string file;
  int32_t error;  // 0 when the file loads
  // At the file's own rate (44100 Hz) and a stereo output: the decoded samples themselves.
  int channels;
  std::vector<float> samples;
};

std::vector<HandmadeWave> HandmadeWaves();

}  // namespace varnok::testing
