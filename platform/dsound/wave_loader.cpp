#include "platform/dsound/wave_loader.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "platform/dsound/resampler.h"
#include "platform/errors.h"

namespace varnok {

namespace {

constexpr int kErrPathFileAccess = 75;
// Beyond these rates a file is damaged rather than unusual; a tiny rate would also make the
// converted sound many times larger than the file.
constexpr int kMinRate = 4000;
constexpr int kMaxRate = 384000;
constexpr sf_count_t kChunkFrames = 4096;
// What one sound may take once converted (the largest of the data set takes about a megabyte).
// A larger file is refused before it is read to the end, so that a huge or endless file cannot
// take the memory of the machine.
constexpr size_t kMaxSamples = kMaxWaveBytes / sizeof(float);
constexpr sf_count_t kReserveLimitFrames = 60 * 48000;

class SndFile {
 public:
  SndFile(const std::filesystem::path& file, SF_INFO& info)
      : handle_(sf_open(file.c_str(), SFM_READ, &info)) {}
  ~SndFile() {
    if (handle_) sf_close(handle_);
  }
  SndFile(const SndFile&) = delete;
  SndFile& operator=(const SndFile&) = delete;
  SNDFILE* get() const { return handle_; }

 private:
  SNDFILE* handle_;
};

[[noreturn]] void BadWave(const std::filesystem::path& file, const std::string& why) {
  RaiseError(kDsErrBadFormat, file.string() + ": " + why);
}

}  // namespace

SharedSamples LoadWaveFile(const std::filesystem::path& file, const OutputFormat& format) {
  if (!std::ifstream(file, std::ios::binary)) {
    RaiseError(kErrPathFileAccess, file.string() + ": cannot be opened for reading");
  }
  SF_INFO info{};
  SndFile snd(file, info);
  if (!snd.get()) BadWave(file, sf_strerror(nullptr));
  if (info.channels < 1 || info.channels > 2) {
    BadWave(file, std::to_string(info.channels) + " channels (mono or stereo expected)");
  }
  if (info.samplerate < kMinRate || info.samplerate > kMaxRate) {
    BadWave(file, "sample rate " + std::to_string(info.samplerate) + " Hz");
  }

  // Read to the end instead of trusting the header's length: a damaged header may claim far more
  // (or less) than the file holds.
  const int outChannels = std::min(info.channels, format.channels);
  const double growth = static_cast<double>(format.rate) / info.samplerate * outChannels;
  std::vector<float> decoded;
  // Room for what the header announces (within reason): growing by doubling would leave freed
  // blocks behind that the program keeps for the whole run.
  decoded.reserve(static_cast<size_t>(std::clamp<sf_count_t>(info.frames, 0, kReserveLimitFrames)) *
                  info.channels);
  std::vector<float> chunk(static_cast<size_t>(kChunkFrames) * info.channels);
  for (;;) {
    const sf_count_t got = sf_readf_float(snd.get(), chunk.data(), kChunkFrames);
    if (got <= 0) break;
    const size_t frames = decoded.size() / info.channels + static_cast<size_t>(got);
    if (frames * info.channels > kMaxSamples || frames * growth > kMaxSamples) {
      BadWave(file, "decodes to more than " + std::to_string(kMaxWaveBytes >> 20) + " MB");
    }
    decoded.insert(decoded.end(), chunk.begin(), chunk.begin() + got * info.channels);
  }
  if (decoded.empty()) BadWave(file, "holds no sound");
  // Float files may carry anything; keep what reaches the mixer finite.
  for (float& s : decoded) {
    if (!std::isfinite(s)) s = 0.0f;
  }

  // A mono sound stays mono (the mixer feeds it to both sides): half the memory of a stereo copy.
  auto data = std::make_shared<SampleData>();
  data->channels = std::min(info.channels, format.channels);
  // No copies where nothing changes: the sounds are the program's largest memory.
  std::vector<float> samples = info.samplerate == format.rate
                                   ? std::move(decoded)
                                   : Resample(decoded, info.channels, info.samplerate, format.rate);
  if (data->channels != info.channels) {
    samples = ConvertChannels(samples, info.channels, data->channels);
  }
  samples.shrink_to_fit();
  data->samples = std::move(samples);
  return data;
}

}  // namespace varnok
