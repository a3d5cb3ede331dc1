/*
 * Builds wave files as strings, byte by byte and little-endian. Chunk, Riff and FmtBody each add
 * one layer, and Wave combines them into a plain format-plus-data file. Chunk can claim a size
 * other than the body's real one. ScratchFile puts the bytes in a file of its own directory and
 * removes that directory when it is destroyed.
 */
#include "platform/dsound/tests/riff_bytes.h"

#include <atomic>
#include <chrono>
#include <fstream>

namespace varnok::testing {

namespace {
std::string Le16(uint16_t v) {
  // Low byte first.
  return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}
}  // namespace

std::string Le32(uint32_t v) {
  return Le16(static_cast<uint16_t>(v & 0xFFFF)) + Le16(static_cast<uint16_t>(v >> 16));
}

std::string Pcm16(const std::vector<int16_t>& samples) {
  std::string out;
  // The cast keeps the two's-complement bits, so -32768 becomes 0x8000.
  for (int16_t s : samples) out += Le16(static_cast<uint16_t>(s));
  return out;
}

std::string FmtBody(const RiffFormat& f) {
  // Block align is channels × bytes per sample, rounded up: 12 bits take 2 bytes. Bytes per second
  // is rate × align.
  const uint16_t align = static_cast<uint16_t>(f.channels * ((f.bits + 7) / 8));
  std::string b = Le16(f.tag) + Le16(f.channels) + Le32(f.rate) + Le32(f.rate * align) +
                  Le16(align) + Le16(f.bits);
  if (f.tag == 0xFFFE) {
    // The extension size of 22, the valid bits, a channel mask chosen by channel count, then
    // subTag as the first two bytes of the sub-format followed by a fixed 14 bytes, 40 bytes in
    // all.
    b += Le16(22) + Le16(f.bits) + Le32(f.channels == 2 ? 3 : 4) + Le16(f.subTag) +
         std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  }
  return b;
}

std::string Chunk(std::string_view id, std::string_view body, uint32_t claimed) {
  std::string c = std::string(id) + Le32(claimed) + std::string(body);
  // The pad follows the real body, whatever size is claimed.
  if (body.size() % 2) c += '\0';
  return c;
}

std::string Chunk(std::string_view id, std::string_view body) {
  return Chunk(id, body, static_cast<uint32_t>(body.size()));
}

std::string Riff(std::string_view chunks) {
  // The RIFF size counts "WAVE" plus the chunks.
  return "RIFF" + Le32(static_cast<uint32_t>(chunks.size() + 4)) + "WAVE" + std::string(chunks);
}

std::string Wave(const RiffFormat& f, std::string_view data) {
  return Riff(Chunk("fmt ", FmtBody(f)) + Chunk("data", data));
}

ScratchFile::ScratchFile(std::string_view bytes) {
  // The steady-clock count plus a process-wide counter keeps files made in the same tick apart.
  static std::atomic<int> counter{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  dir_ = std::filesystem::temp_directory_path() /
         ("varnok-riff-" + std::to_string(stamp) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(dir_);
  path_ = dir_ / "sound.wav";
  Write(bytes);
}

const std::filesystem::path& ScratchFile::Write(std::string_view bytes) const {
  // Binary and truncating, so an earlier longer content does not remain.
  std::ofstream(path_, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path_;
}

ScratchFile::~ScratchFile() {
  std::error_code ec;
  // The error_code overload, so a failed removal does not throw from the destructor.
  std::filesystem::remove_all(dir_, ec);
}

}  // namespace varnok::testing
