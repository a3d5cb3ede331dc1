// Wave files and sample data for sound tests.
#pragma once

#include <sndfile.h>

#include <filesystem>
#include <string>
#include <vector>

namespace varnok::testing {

struct WaveLayout {
  int rate = 44100;
  int channels = 1;
  int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
};

// Writes interleaved samples (-1..1) with libsndfile; fails the test on error.
void WriteWave(const std::filesystem::path& file, const std::vector<float>& samples,
               const WaveLayout& layout = {});

// `seconds` of a sine at `hz`, the same on every channel.
std::vector<float> Sine(double hz, double seconds, int rate, float amplitude, int channels = 1);
// Deterministic noise, so that every frame of a sound differs from its neighbours.
std::vector<float> Noise(size_t frames, float amplitude, unsigned seed);

// Root mean square of one channel of interleaved samples, over frames [first, last).
double Rms(const std::vector<float>& samples, int channels, int channel, size_t first, size_t last);

// A fresh folder, removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // The folder as the settings store holds it, ending with a separator.
  std::string Folder() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

}  // namespace varnok::testing
