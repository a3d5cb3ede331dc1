// The data set through the program's own readers, which the Windows program uses, and through
// the libraries the desktop program decoded it with before: Qt for the pictures, libsndfile for
// the sounds. Both must give the same pixels and the same samples.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "asset_files.h"
#include "platform/dsound/riff_wave_reader.h"
#include "platform/dsound/wave_loader.h"
#include "platform/image/bmp_decoder.h"

namespace varnok::assets_test {
namespace {

std::vector<std::filesystem::path> DataFiles(const std::string& extension) {
  std::vector<std::filesystem::path> out;
  for (const auto& entry : std::filesystem::directory_iterator(DataDir())) {
    std::string ext = entry.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == extension) out.push_back(entry.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(DataSetReaders, PicturesDecodeAsQtDecodesThem) {
  const auto files = DataFiles(".bmp");
  EXPECT_EQ(files.size(), 14u);  // five backdrops, nine sprite sheets
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const RgbImage ours = DecodeBmp(bytes);
    const QImage theirs =
        QImage(QString::fromStdString(file.string()), "BMP").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(ours.Width(), theirs.width());
    ASSERT_EQ(ours.Height(), theirs.height());
    int differ = 0;
    for (int y = 0; y < ours.Height(); ++y) {
      for (int x = 0; x < ours.Width(); ++x) {
        differ += ours.Pixel(x, y) != (theirs.pixel(x, y) & 0xFFFFFFu);
      }
    }
    EXPECT_EQ(differ, 0);
  }
}

// As the program loads them (44.1 kHz stereo output) and at their own rate, where nothing is
// converted.
TEST(DataSetReaders, SoundsDecodeAsLibsndfileDecodesThem) {
  const auto files = DataFiles(".wav");
  EXPECT_EQ(files.size(), 10u);
  for (const auto& file : files) {
    const WaveHeader h = ReadWaveHeader(file);
    for (const OutputFormat format :
         {OutputFormat{44100, 2}, OutputFormat{static_cast<int>(h.sampleRate), 1}}) {
      SCOPED_TRACE(file.filename().string() + " at " + std::to_string(format.rate));
      const SharedSamples ours = LoadRiffWaveFile(file, format);
      const SharedSamples theirs = LoadWaveFile(file, format);
      ASSERT_EQ(ours->channels, theirs->channels);
      ASSERT_EQ(ours->samples.size(), theirs->samples.size());
      float largest = 0;
      for (size_t i = 0; i < ours->samples.size(); ++i) {
        largest = std::max(largest, std::abs(ours->samples[i] - theirs->samples[i]));
      }
      EXPECT_EQ(largest, 0.0f);
    }
  }
}

}  // namespace
}  // namespace varnok::assets_test
