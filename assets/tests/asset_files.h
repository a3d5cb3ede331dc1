// Reading the generated data set back: the raw headers (to check the file formats themselves)
// and the decoded contents through the program's own loaders where they are built.
#pragma once

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace varnok::assets_test {

std::filesystem::path DataDir();

struct BmpHeader {
  uint32_t fileSize = 0;
  uint32_t pixelOffset = 0;
  uint32_t infoSize = 0;
  int32_t width = 0;
  int32_t height = 0;  // positive: rows stored bottom-up
  uint16_t bitsPerPixel = 0;
  uint32_t compression = 0;
};
BmpHeader ReadBmpHeader(const std::filesystem::path& file);

// The picture as the saver loads it (QImage::Format_RGB32).
QImage LoadPicture(const std::filesystem::path& file);

struct WaveHeader {
  uint16_t formatTag = 0;  // 1 = PCM
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t bitsPerSample = 0;
};
WaveHeader ReadWaveHeader(const std::filesystem::path& file);

// The sound as mono samples in [-1, 1], at the file's own rate.
std::vector<float> LoadSound(const std::filesystem::path& file);

}  // namespace varnok::assets_test
