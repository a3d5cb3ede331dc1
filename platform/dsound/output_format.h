// The one sample format a sound device mixes and plays: interleaved 32-bit float frames at the
// output's rate. Wave files are converted to it once, when they are loaded; a mono file stays
// mono.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace varnok {

struct OutputFormat {
  int rate = 44100;
  int channels = 2;  // 1 or 2
};

// Decoded sound data, shared by a buffer and its duplicates and never changed after loading.
struct SampleData {
  std::vector<float> samples;  // interleaved, `channels` per frame
  int channels = 2;            // 1 only for a mono sound, which the mixer spreads to both sides
  size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

using SharedSamples = std::shared_ptr<const SampleData>;

}  // namespace varnok
