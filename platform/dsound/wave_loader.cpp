#include "platform/dsound/wave_loader.h"

#include <sndfile.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "platform/dsound/wave_conversion.h"
#include "platform/errors.h"

namespace varnok {

namespace {

constexpr int kErrPathFileAccess = 75;
constexpr sf_count_t kChunkFrames = 4096;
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

}  // namespace

SharedSamples LoadWaveFile(const std::filesystem::path& file, const OutputFormat& format) {
  if (!std::ifstream(file, std::ios::binary)) {
    RaiseError(kErrPathFileAccess, file.string() + ": cannot be opened for reading");
  }
  SF_INFO info{};
  SndFile snd(file, info);
  if (!snd.get()) BadWave(file, sf_strerror(nullptr));
  CheckWaveShape(file, info.channels, info.samplerate);

  // Read to the end instead of trusting the header's length: a damaged header may claim far more
  // (or less) than the file holds. A file too large is refused before it is read to the end, so
  // that a huge or endless file cannot take the memory of the machine.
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
    CheckWaveLength(file, frames, info.channels, info.samplerate, format);
    decoded.insert(decoded.end(), chunk.begin(), chunk.begin() + got * info.channels);
  }
  return ConvertWave(file, std::move(decoded), info.channels, info.samplerate, format);
}

}  // namespace varnok
