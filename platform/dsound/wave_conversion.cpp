#include "platform/dsound/wave_conversion.h"

#include <algorithm>
#include <cmath>

#include "platform/dsound/resampler.h"
#include "platform/dsound/wave_loader.h"
#include "platform/errors.h"

namespace varnok {

namespace {

// Beyond these rates a file is damaged rather than unusual; a tiny rate would also make the
// converted sound many times larger than the file.
constexpr int kMinRate = 4000;
constexpr int kMaxRate = 384000;
// What one sound may take once converted (the largest of the data set takes about a megabyte).
constexpr size_t kMaxSamples = kMaxWaveBytes / sizeof(float);

}  // namespace

void BadWave(const std::filesystem::path& file, const std::string& why) {
  RaiseError(kDsErrBadFormat, file.string() + ": " + why);
}

void CheckWaveShape(const std::filesystem::path& file, int channels, int rate) {
  if (channels < 1 || channels > 2) {
    BadWave(file, std::to_string(channels) + " channels (mono or stereo expected)");
  }
  if (rate < kMinRate || rate > kMaxRate) {
    BadWave(file, "sample rate " + std::to_string(rate) + " Hz");
  }
}

void CheckWaveLength(const std::filesystem::path& file, size_t frames, int channels, int rate,
                     const OutputFormat& format) {
  const int outChannels = std::min(channels, format.channels);
  const double growth = static_cast<double>(format.rate) / rate * outChannels;
  if (frames * channels > kMaxSamples || frames * growth > kMaxSamples) {
    BadWave(file, "decodes to more than " + std::to_string(kMaxWaveBytes >> 20) + " MB");
  }
}

SharedSamples ConvertWave(const std::filesystem::path& file, std::vector<float> decoded,
                          int channels, int rate, const OutputFormat& format) {
  if (decoded.empty()) BadWave(file, "holds no sound");
  // Float files may carry anything; keep what reaches the mixer finite.
  for (float& s : decoded) {
    if (!std::isfinite(s)) s = 0.0f;
  }

  // A mono sound stays mono (the mixer feeds it to both sides): half the memory of a stereo copy.
  auto data = std::make_shared<SampleData>();
  data->channels = std::min(channels, format.channels);
  // No copies where nothing changes: the sounds are the program's largest memory.
  std::vector<float> samples =
      rate == format.rate ? std::move(decoded) : Resample(decoded, channels, rate, format.rate);
  if (data->channels != channels) {
    samples = ConvertChannels(samples, channels, data->channels);
  }
  samples.shrink_to_fit();
  data->samples = std::move(samples);
  return data;
}

}  // namespace varnok
