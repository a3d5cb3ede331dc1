/*
 * Helpers that make inputs and measurements for the sound tests. WriteWave stores interleaved
 * float samples as a wave file through libsndfile. Sine and Noise build sample vectors, and Rms
 * measures one channel of a result. TempDir gives each test its own folder and deletes it when the
 * test ends.
 */
#include "platform/dsound/tests/test_waves.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <random>

namespace varnok::testing {

void WriteWave(const std::filesystem::path& file, const std::vector<float>& samples,
               const WaveLayout& layout) {
  SF_INFO info{};
  info.samplerate = layout.rate;
  info.channels = layout.channels;
  info.format = layout.format;
  SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
  // ASSERT_NE returns from this void function when it fails, so the write below never gets a null
  // handle.
  ASSERT_NE(f, nullptr) << file << ": " << sf_strerror(nullptr);
  // Integer division drops a trailing partial frame: 301 samples in stereo write 150 frames.
  const sf_count_t frames = static_cast<sf_count_t>(samples.size() / layout.channels);
  EXPECT_EQ(sf_writef_float(f, samples.data(), frames), frames);
  sf_close(f);
}

std::vector<float> Sine(double hz, double seconds, int rate, float amplitude, int channels) {
  const auto frames = static_cast<size_t>(std::lround(seconds * rate));
  std::vector<float> out(frames * channels);
  for (size_t i = 0; i < frames; ++i) {
    const auto v = static_cast<float>(amplitude * std::sin(2 * M_PI * hz * i / rate));
    for (int c = 0; c < channels; ++c) out[i * channels + c] = v;
  }
  return out;
}

std::vector<float> Noise(size_t frames, float amplitude, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<float> d(-amplitude, amplitude);
  // Noise is always a single channel of `frames` samples, and the same seed gives the same values
  // on every run.
  std::vector<float> out(frames);
  for (float& s : out) s = d(gen);
  return out;
}

double Rms(const std::vector<float>& samples, int channels, int channel, size_t first,
           size_t last) {
  double sum = 0;
  for (size_t f = first; f < last; ++f) {
    const double v = samples[f * channels + channel];
    sum += v * v;
  }
  // An empty range returns 0 instead of dividing by zero.
  return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : 0.0;
}

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("varnok-sound-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace varnok::testing
