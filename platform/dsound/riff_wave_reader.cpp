/*
 * Reads a RIFF/WAVE file into float samples. FindChunks walks the chunk list and keeps the first
 * fmt chunk and where the data chunk lies. ParseFormat turns the fmt bytes into channels, rate and
 * a sample encoding. The data is then decoded in blocks of 16384 frames and handed to ConvertWave
 * with the device format. Every failure goes through BadWave or RaiseError.
 */
#include "platform/dsound/riff_wave_reader.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/dsound/wave_conversion.h"
#include "platform/errors.h"

namespace varnok {

namespace {

constexpr int kErrPathFileAccess = 75;
constexpr uint16_t kTagPcm = 1;
constexpr uint16_t kTagFloat = 3;
constexpr uint16_t kTagExtensible = 0xFFFE;
// What follows the format tag in the sub-format GUID of WAVE_FORMAT_EXTENSIBLE.
constexpr unsigned char kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                         0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr size_t kChunkFrames = 16384;

// Little-endian, as RIFF stores every number.
uint32_t U32(const unsigned char* p) {
  return p[0] | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

enum class Encoding { kUnsigned8, kSigned16, kSigned24, kSigned32, kFloat32, kFloat64 };

struct Format {
  int channels = 0;
  int rate = 0;
  Encoding encoding = Encoding::kSigned16;
  int sampleBytes = 0;
};

Format ParseFormat(const std::filesystem::path& file, const std::vector<unsigned char>& fmt) {
  if (fmt.size() < 16) BadWave(file, "fmt chunk too short");
  uint16_t tag = U16(&fmt[0]);
  Format f;
  f.channels = U16(&fmt[2]);
  // A rate above INT_MAX is held at INT_MAX rather than turning negative.
  f.rate = static_cast<int>(std::min<uint32_t>(U32(&fmt[4]), INT_MAX));
  const int bits = U16(&fmt[14]);
  if (tag == kTagExtensible) {
    // The extensible layout needs 40 bytes; the real tag is the first two bytes of its sub-format,
    // at offset 24, and the rest must match kGuidTail.
    if (fmt.size() < 40 || std::memcmp(&fmt[26], kGuidTail, sizeof kGuidTail) != 0) {
      BadWave(file, "unknown extensible format");
    }
    tag = U16(&fmt[24]);
  }
  if (tag == kTagPcm && bits >= 1 && bits <= 32) {
    // Narrower samples sit in the next whole number of bytes, in its high bits.
    f.sampleBytes = (bits + 7) / 8;
    // Indexed by byte width: 12 bits gives 2 bytes and kSigned16, 20 bits gives 3 bytes and
    // kSigned24.
    const Encoding byWidth[] = {Encoding::kUnsigned8, Encoding::kSigned16, Encoding::kSigned24,
                                Encoding::kSigned32};
    f.encoding = byWidth[f.sampleBytes - 1];
  } else if (tag == kTagFloat && (bits == 32 || bits == 64)) {
    f.sampleBytes = bits / 8;
    f.encoding = bits == 32 ? Encoding::kFloat32 : Encoding::kFloat64;
  } else {
    // Any other tag, or float with neither 32 nor 64 bits, is refused.
    BadWave(file, "encoding " + std::to_string(tag) + " with " + std::to_string(bits) +
                      " bits is not read here");
  }
  return f;
}

template <int kBytes, typename ToFloat>
void DecodeEach(const unsigned char* from, size_t count, float* to, ToFloat toFloat) {
  for (size_t i = 0; i < count; ++i) to[i] = toFloat(from + i * kBytes);
}

// Samples scaled as libsndfile scales them, so that a sound is the same whichever reader read it.
void Decode(const unsigned char* from, size_t count, Encoding e, float* to) {
  // Each case maps full scale to about -1..1.
  switch (e) {
    case Encoding::kUnsigned8:
      return DecodeEach<1>(from, count, to, [](const unsigned char* p) {
        // Eight-bit samples are unsigned around 128, so 0 gives -1.0 and 255 gives 127/128.
        return static_cast<float>(p[0] - 128) * (1.0f / 0x80);
      });
    case Encoding::kSigned16:
      return DecodeEach<2>(from, count, to, [](const unsigned char* p) {
        return static_cast<float>(static_cast<int16_t>(U16(p))) * (1.0f / 0x8000);
      });
    case Encoding::kSigned24:
      return DecodeEach<3>(from, count, to, [](const unsigned char* p) {
        // The three bytes go into the top of a 32-bit word, so the sign extends and the word
        // scales like a 32-bit sample.
        const uint32_t v = static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                           static_cast<uint32_t>(p[2]) << 24;
        return static_cast<float>(static_cast<int32_t>(v)) * (1.0f / 0x80000000u);
      });
    case Encoding::kSigned32:
      return DecodeEach<4>(from, count, to, [](const unsigned char* p) {
        return static_cast<float>(static_cast<int32_t>(U32(p))) * (1.0f / 0x80000000u);
      });
    case Encoding::kFloat32:
      return DecodeEach<4>(from, count, to, [](const unsigned char* p) {
        const uint32_t v = U32(p);
        float f;
        // The bytes are copied into a float rather than converted.
        std::memcpy(&f, &v, sizeof f);
        return f;
      });
    case Encoding::kFloat64:
      return DecodeEach<8>(from, count, to, [](const unsigned char* p) {
        const uint64_t v = U32(p) | static_cast<uint64_t>(U32(p + 4)) << 32;
        double d;
        std::memcpy(&d, &v, sizeof d);
        return static_cast<float>(d);
      });
  }
}

// dataAt stays empty until a data chunk is seen; dataBytes never reaches past the file's end.
struct Chunks {
  std::optional<std::vector<unsigned char>> fmt;
  std::optional<uint64_t> dataAt;
  uint64_t dataBytes = 0;
};

bool IsChunkId(const unsigned char* id) {
  return std::all_of(id, id + 4, [](unsigned char c) { return c >= 0x20 && c < 0x7F; });
}

// Walks the chunks after the RIFF header. As libsndfile does: "fmt " must come before "data",
// a second "data" is an error, and anything that is not a chunk (an id of other than four
// printable characters, or a size near 4 GB) ends the walk there.
Chunks FindChunks(const std::filesystem::path& file, std::ifstream& in, uint64_t fileSize) {
  // The 12-byte header holds "RIFF", a size, and "WAVE"; its size field is not used.
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    BadWave(file, "not a RIFF/WAVE file");
  }
  Chunks c;
  // The walk goes on while a whole 8-byte chunk header still fits in the file.
  for (uint64_t at = sizeof riff; at + 8 <= fileSize;) {
    unsigned char head[8];
    // Each header is reached by seeking, since chunk bodies are skipped, not read.
    in.seekg(static_cast<std::streamoff>(at));
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) break;
    const uint32_t size = U32(head + 4);
    const uint64_t body = at + 8;
    if (std::memcmp(head, "fmt ", 4) == 0) {
      // Only the first fmt chunk is kept; later ones are stepped over.
      if (!c.fmt) {
        // The fields read are in the first 40 bytes; a longer chunk's rest is skipped.
        std::vector<unsigned char> fmt(std::min<uint32_t>(size, 40));
        if (!in.read(reinterpret_cast<char*>(fmt.data()),
                     static_cast<std::streamsize>(fmt.size()))) {
          BadWave(file, "fmt chunk truncated");
        }
        c.fmt = std::move(fmt);
      }
    } else if (std::memcmp(head, "data", 4) == 0) {
      if (!c.fmt) BadWave(file, "data chunk before the fmt chunk");
      if (c.dataAt) BadWave(file, "a second data chunk");
      c.dataAt = body;
      // Example: a data chunk claiming 1000 bytes starting 600 bytes before the end of the file
      // counts as 600.
      c.dataBytes = std::min<uint64_t>(size, fileSize - body);
    } else if (!IsChunkId(head) || size >= 0xFFFF0000u) {
      break;
    }
    // Example: at 12 with size 17, the next chunk starts at 12 + 8 + 17 + 1 = 38.
    at = body + size + (size & 1);  // an odd-sized chunk is followed by a pad byte
  }
  if (!c.fmt) BadWave(file, "no fmt chunk");
  if (!c.dataAt) BadWave(file, "no data chunk");
  return c;
}

}  // namespace

SharedSamples LoadRiffWaveFile(const std::filesystem::path& file, const OutputFormat& format) {
  std::ifstream in(file, std::ios::binary);
  // Error 75 is raised when the file cannot be opened.
  if (!in) RaiseError(kErrPathFileAccess, file.string() + ": cannot be opened for reading");
  in.seekg(0, std::ios::end);
  const auto end = in.tellg();
  // A failed tellg gives -1; it is taken as an empty file.
  const uint64_t fileSize = end > 0 ? static_cast<uint64_t>(end) : 0;
  in.seekg(0);

  const Chunks chunks = FindChunks(file, in, fileSize);
  const Format f = ParseFormat(file, *chunks.fmt);
  CheckWaveShape(file, f.channels, f.rate);
  const size_t frameBytes = static_cast<size_t>(f.channels) * f.sampleBytes;
  // A trailing partial frame is dropped: 1001 bytes of 16-bit stereo make 250 frames.
  const size_t frames = static_cast<size_t>(chunks.dataBytes / frameBytes);
  // Refused before anything is read, so that a huge file cannot take the machine's memory.
  CheckWaveLength(file, frames, f.channels, f.rate, format);

  std::vector<float> decoded(frames * f.channels);
  std::vector<unsigned char> chunk(kChunkFrames * frameBytes);
  // The chunk walk may have ended on a failed read, which leaves the stream's error flags set;
  // they must be cleared before the seek.
  in.clear();
  in.seekg(static_cast<std::streamoff>(*chunks.dataAt));
  size_t done = 0;
  while (done < frames) {
    const size_t want = std::min(kChunkFrames, frames - done);
    in.read(reinterpret_cast<char*>(chunk.data()), static_cast<std::streamsize>(want * frameBytes));
    // The frame count of a short read ignores a partial frame, so a partial frame is never
    // decoded.
    const size_t got = static_cast<size_t>(in.gcount()) / frameBytes;
    Decode(chunk.data(), got * f.channels, f.encoding, decoded.data() + done * f.channels);
    done += got;
    // A short read means the file ended, so reading stops there.
    if (got < want) break;
  }
  // A file that shrinks while it is read gives what it still held.
  decoded.resize(done * f.channels);
  return ConvertWave(file, std::move(decoded), f.channels, f.rate, format);
}

}  // namespace varnok
