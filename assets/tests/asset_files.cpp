/*
 * Reads the generated data set back for the tests. BMP and wave headers are parsed by hand from
 * the raw little-endian bytes. Pictures and sounds are decoded through the program's own loaders
 * when VARNOK_HAVE_PROGRAM_LOADERS is defined, otherwise through Qt and libsndfile. The
 * hand-written readers throw std::runtime_error when a file cannot be opened or recognised.
 */
#include "asset_files.h"

#include <sndfile.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#ifdef VARNOK_HAVE_PROGRAM_LOADERS
#include "platform/dsound/wave_loader.h"
#include "platform/image/bitmap_file.h"
#include "platform/qt/qt_image.h"
#endif

namespace varnok::assets_test {

namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream f(file, std::ios::binary);
  if (!f) throw std::runtime_error("cannot open " + file.string());
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// b.at() throws std::out_of_range when a field runs past the end, so a truncated header fails
// instead of reading past the buffer.
uint32_t U32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b.at(at))) |
         static_cast<uint32_t>(static_cast<unsigned char>(b.at(at + 1))) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b.at(at + 2))) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b.at(at + 3))) << 24;
}

uint16_t U16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b.at(at)) |
                               static_cast<unsigned char>(b.at(at + 1)) << 8);
}

}  // namespace

std::filesystem::path DataDir() {
  return VARNOK_DATA_DIR;
}

BmpHeader ReadBmpHeader(const std::filesystem::path& file) {
  const std::string b = ReadAll(file);
  // 54 bytes is the 14-byte file header plus a 40-byte info header; anything shorter or without
  // the "BM" mark is rejected.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') throw std::runtime_error("not a bitmap");
  BmpHeader h;
  h.fileSize = U32(b, 2);
  h.pixelOffset = U32(b, 10);
  h.infoSize = U32(b, 14);
  h.width = static_cast<int32_t>(U32(b, 18));
  // Height is read as signed, so a negative (top-down) height stays visible to the tests.
  h.height = static_cast<int32_t>(U32(b, 22));
  h.bitsPerPixel = U16(b, 28);
  h.compression = U32(b, 30);
  return h;
}

QImage LoadPicture(const std::filesystem::path& file) {
#ifdef VARNOK_HAVE_PROGRAM_LOADERS
  return varnok::ToQImage(varnok::LoadBitmapFile(file));
#else
  QImage img(QString::fromStdString(file.string()));
  if (img.isNull()) throw std::runtime_error("cannot decode " + file.string());
  // The Qt fallback converts to RGB32 so both branches hand back the same format.
  return img.convertToFormat(QImage::Format_RGB32);
#endif
}

WaveHeader ReadWaveHeader(const std::filesystem::path& file) {
  const std::string b = ReadAll(file);
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
    throw std::runtime_error("not a wave file");
  // Chunks start after the 12-byte "RIFF", size, "WAVE" preamble.
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const uint32_t size = U32(b, at + 4);
    if (b.compare(at, 4, "fmt ") == 0) {
      WaveHeader h;
      h.formatTag = U16(b, at + 8);
      h.channels = U16(b, at + 10);
      h.sampleRate = U32(b, at + 12);
      // Offset 22 skips the chunk header, tag, channels, rate, byte rate and block align.
      h.bitsPerSample = U16(b, at + 22);
      return h;
    }
    // Chunks are padded to even length: a 17-byte chunk takes 8 + 17 + 1 = 26 bytes.
    at += 8 + size + (size & 1);
  }
  throw std::runtime_error("no fmt chunk");
}

std::vector<float> LoadSound(const std::filesystem::path& file) {
  // Read in both branches, so a file without a RIFF header or fmt chunk throws here first.
  const WaveHeader h = ReadWaveHeader(file);
#ifdef VARNOK_HAVE_PROGRAM_LOADERS
  // At the file's own rate and channel count nothing is resampled or mixed down.
  const SharedSamples data =
      varnok::LoadWaveFile(file, OutputFormat{static_cast<int>(h.sampleRate), 1});
  return data->samples;
#else
  SF_INFO info{};
  SNDFILE* f = sf_open(file.string().c_str(), SFM_READ, &info);
  if (f == nullptr) throw std::runtime_error("cannot open " + file.string());
  // libsndfile returns interleaved frames, so the buffer holds frames × channels floats.
  std::vector<float> frames(static_cast<size_t>(info.frames * info.channels));
  sf_readf_float(f, frames.data(), info.frames);
  sf_close(f);
  std::vector<float> mono(static_cast<size_t>(info.frames));
  for (size_t i = 0; i < mono.size(); ++i) {
    float sum = 0;
    for (int c = 0; c < info.channels; ++c) sum += frames[i * info.channels + c];
    // Channels are averaged: a stereo frame (0.4, 0.2) becomes 0.3.
    mono[i] = sum / static_cast<float>(info.channels);
  }
  (void)h;
  return mono;
#endif
}

}  // namespace varnok::assets_test
