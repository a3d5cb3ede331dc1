// Writes sounds as RIFF wave files: 16-bit signed PCM, mono, little-endian, a plain "fmt " and
// "data" chunk and nothing else.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace varnok::art {

// Samples are in [-1, 1]; values outside are clipped. Each is rounded to the nearest step.
std::string EncodeWav16(const std::vector<float>& samples, int sampleRate);

void WriteWav16(const std::filesystem::path& file, const std::vector<float>& samples,
                int sampleRate);

}  // namespace varnok::art
