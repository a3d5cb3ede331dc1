/*
 * Encodes mono float samples as a 16-bit PCM RIFF wave in memory. WriteWav16 only writes the bytes
 * EncodeWav16 builds.
 */
#include "wav_writer.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "little_endian.h"

namespace varnok::art {

std::string EncodeWav16(const std::vector<float>& samples, int sampleRate) {
  constexpr uint16_t kChannels = 1;
  constexpr uint16_t kBits = 16;
  // Two bytes per mono sample: five samples give 10 data bytes.
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size()) * 2;
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // The RIFF size counts everything after its own 8 bytes: 4 for "WAVE", 24 for the fmt chunk and
  // 8 for the data chunk header, hence 36 plus the data.
  PutU32(out, 36 + dataBytes);
  out += "WAVE";
  out += "fmt ";
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, kChannels);
  PutU32(out, static_cast<uint32_t>(sampleRate));
  // Byte rate is rate times block align: 44100 × 1 × 2 = 88200.
  PutU32(out, static_cast<uint32_t>(sampleRate) * kChannels * kBits / 8);
  PutU16(out, kChannels * kBits / 8);
  PutU16(out, kBits);
  out += "data";
  PutU32(out, dataBytes);
  for (float s : samples) {
    // Scaling by 32767 maps -1 to -32767, never -32768. 0.5 gives 16383.5, which rounds to 16384
    // in the default rounding mode.
    const float v = std::nearbyint(std::fmax(-1.0f, std::fmin(1.0f, s)) * 32767.0f);
    PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  return out;
}

void WriteWav16(const std::filesystem::path& file, const std::vector<float>& samples,
                int sampleRate) {
  const std::string bytes = EncodeWav16(samples, sampleRate);
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!f) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace varnok::art
