// Wave files put together byte by byte, for tests of wave readers: damaged and unusual ones that
// no encoder writes, and no library needed (these also build for Windows).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace varnok::testing {

struct RiffFormat {
  uint16_t tag = 1;  // 1 PCM, 3 IEEE float, 0xFFFE extensible
  uint16_t channels = 1;
  uint32_t rate = 44100;
  uint16_t bits = 16;
  uint16_t subTag = 1;  // the extensible format's sub-format
};

// The body of a "fmt " chunk: 16 bytes, or 40 for the extensible format.
std::string FmtBody(const RiffFormat& f);
// A chunk with its header, and a pad byte after an odd-sized body. `claimed` replaces the size.
std::string Chunk(std::string_view id, std::string_view body);
std::string Chunk(std::string_view id, std::string_view body, uint32_t claimed);
// "RIFF", the size of what follows, "WAVE" and the chunks.
std::string Riff(std::string_view chunks);
// A plain wave file: the format and the data.
std::string Wave(const RiffFormat& f, std::string_view data);

// 16-bit samples as a data chunk holds them.
std::string Pcm16(const std::vector<int16_t>& samples);
std::string Le32(uint32_t v);

// A file in a folder of its own, removed with it at the end of the test.
class ScratchFile {
 public:
  explicit ScratchFile(std::string_view bytes = {});
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Replaces what the file holds.
  const std::filesystem::path& Write(std::string_view bytes) const;

 private:
  std::filesystem::path dir_;
  std::filesystem::path path_;
};

}  // namespace varnok::testing
