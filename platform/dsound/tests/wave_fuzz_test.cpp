// Damaged wave files must load as some sound or fail with the bad-format error: never crash,
// hang, or hand the mixer samples it cannot play.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/dsound/tests/test_waves.h"
#include "platform/dsound/wave_loader.h"
#include "platform/errors.h"

namespace varnok {
namespace {

using testing::Noise;
using testing::TempDir;
using testing::WriteWave;

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

class WaveFuzz : public ::testing::Test {
 protected:
  void SetUp() override {
    // Seeds: a plain PCM file (fixed 44-byte header) and encodings with more header to damage.
    const auto noise = Noise(2205, 0.7f, 7);
    const int formats[] = {SF_FORMAT_PCM_16,    SF_FORMAT_PCM_U8,   SF_FORMAT_FLOAT,
                           SF_FORMAT_IMA_ADPCM, SF_FORMAT_MS_ADPCM, SF_FORMAT_GSM610};
    for (int f : formats) {
      const auto p = dir_.path() / "seed.wav";
      WriteWave(p, noise, {22050, 1, SF_FORMAT_WAV | f});
      seeds_.push_back(ReadAll(p));
    }
  }

  // Loads `bytes` as a wave file and checks the outcome.
  void Check(const std::string& bytes, const std::string& what) {
    const auto p = dir_.path() / "fuzz.wav";
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
    try {
      const SharedSamples d = LoadWaveFile(p, {44100, 2});
      ASSERT_GT(d->Frames(), 0u) << what;
      // No encoding packs more than 8 frames into a byte, and the lowest accepted rate (4000 Hz)
      // grows at most 12-fold on the way to 44100 Hz.
      ASSERT_LE(d->Frames(), bytes.size() * 8 * 12 + 4096) << what;
      for (float s : d->samples) ASSERT_TRUE(std::isfinite(s)) << what;
      ++loaded_;
    } catch (const VbError& e) {
      ASSERT_EQ(e.number(), kDsErrBadFormat) << what << ": " << e.detail();
      ++refused_;
    }
  }

  TempDir dir_;
  std::vector<std::string> seeds_;
  int loaded_ = 0;
  int refused_ = 0;
};

TEST_F(WaveFuzz, TruncatedFiles) {
  for (const std::string& seed : seeds_) {
    for (size_t len = 0; len < std::min<size_t>(seed.size(), 200); ++len) {
      Check(seed.substr(0, len), "truncated to " + std::to_string(len));
    }
    for (size_t len = 200; len < seed.size(); len += 97) {
      Check(seed.substr(0, len), "truncated to " + std::to_string(len));
    }
  }
  EXPECT_GT(refused_, 0);
  EXPECT_GT(loaded_, 0);
}

TEST_F(WaveFuzz, HeaderFieldsSetToExtremeValues) {
  // Offsets of the canonical 44-byte PCM header: RIFF size, fmt size, format tag, channels,
  // rate, byte rate, block align, bits per sample, data size.
  const struct {
    size_t offset;
    int width;
  } fields[] = {{4, 4}, {16, 4}, {20, 2}, {22, 2}, {24, 4}, {28, 4}, {32, 2}, {34, 2}, {40, 4}};
  const uint32_t values[] = {0,      1,      2,       3,          7,          8,         255,
                             0x7FFF, 0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
  const std::string& pcm = seeds_[0];
  for (const auto& field : fields) {
    for (uint32_t v : values) {
      std::string bytes = pcm;
      for (int i = 0; i < field.width; ++i) bytes[field.offset + i] = static_cast<char>(v >> 8 * i);
      Check(bytes, "field at " + std::to_string(field.offset) + " = " + std::to_string(v));
    }
  }
  EXPECT_GT(refused_, 0);
}

TEST_F(WaveFuzz, RandomByteChanges) {
  std::mt19937 gen(20241217);
  for (int round = 0; round < 3000; ++round) {
    std::string bytes = seeds_[round % seeds_.size()];
    const int changes = 1 + static_cast<int>(gen() % 8);
    for (int i = 0; i < changes; ++i) {
      // Mostly in the headers, where a change can mislead the decoder.
      const size_t span = gen() % 4 == 0 ? bytes.size() : std::min<size_t>(bytes.size(), 96);
      bytes[gen() % span] = static_cast<char>(gen());
    }
    Check(bytes, "round " + std::to_string(round));
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(refused_ + loaded_, 0);
}

TEST_F(WaveFuzz, RandomBytes) {
  std::mt19937 gen(99);
  for (int round = 0; round < 500; ++round) {
    std::string bytes(gen() % 600, '\0');
    for (char& c : bytes) c = static_cast<char>(gen());
    // Half of them start like a wave file, so the decoder gets past the first check.
    if (round % 2 == 0 && bytes.size() >= 16) bytes.replace(0, 16, seeds_[0].substr(0, 16));
    Check(bytes, "random " + std::to_string(round));
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace varnok
