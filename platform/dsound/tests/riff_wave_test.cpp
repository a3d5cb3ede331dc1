// The program's own wave reader on files made byte by byte (these run in the Windows build too).
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/dsound/riff_wave_reader.h"
#include "platform/dsound/tests/handmade_waves.h"
#include "platform/dsound/tests/riff_bytes.h"
#include "platform/dsound/wave_loader.h"
#include "platform/errors.h"

namespace varnok {
namespace {

using testing::Chunk;
using testing::FmtBody;
using testing::HandmadeWave;
using testing::HandmadeWaves;
using testing::Pcm16;
using testing::Riff;
using testing::RiffFormat;
using testing::ScratchFile;
using testing::Wave;

// At the file's own rate nothing is resampled, and a mono sound stays mono.
constexpr OutputFormat kSameRate{44100, 2};

SharedSamples Load(const std::string& bytes) {
  ScratchFile f(bytes);
  return LoadRiffWaveFile(f.path(), kSameRate);
}

int32_t LoadError(const std::string& bytes) {
  try {
    Load(bytes);
  } catch (const VbError& e) {
    return e.number();
  }
  return 0;
}

TEST(LoadRiffWaveFile, ReadsEncodingsAndChunksAndRefusesWhatItCannotPlay) {
  for (const HandmadeWave& c : HandmadeWaves()) {
    SCOPED_TRACE(c.name);
    if (c.error) {
      EXPECT_EQ(LoadError(c.file), c.error);
      continue;
    }
    const SharedSamples d = Load(c.file);
    EXPECT_EQ(d->channels, c.channels);
    EXPECT_EQ(d->samples, c.samples);
  }
}

TEST(LoadRiffWaveFile, CompressedEncodingsAndMissingFilesAreRefused) {
  const std::string adpcm = Wave({2, 1, 44100, 4, 1}, std::string(256, '\x11'));
  EXPECT_EQ(LoadError(adpcm), kDsErrBadFormat);
  try {
    LoadRiffWaveFile("/nonexistent/varnok/clink.wav", kSameRate);
    ADD_FAILURE() << "a missing file was loaded";
  } catch (const VbError& e) {
    EXPECT_EQ(e.number(), 75);
  }
}

// The limit counts what the file holds, not what its header claims, and is checked before the
// samples are read.
TEST(LoadRiffWaveFile, RefusesASoundThatWouldTakeTooMuchMemory) {
  const size_t maxSamples = kMaxWaveBytes / sizeof(float);
  const RiffFormat pcm8{1, 1, 44100, 8, 1};
  EXPECT_EQ(Load(Wave(pcm8, std::string(maxSamples, '\x80')))->samples.size(), maxSamples);
  EXPECT_EQ(LoadError(Wave(pcm8, std::string(maxSamples + 1, '\x80'))), kDsErrBadFormat);
  const std::string small = Pcm16({1, 2});
  EXPECT_EQ(Load(Riff(Chunk("fmt ", FmtBody({})) + Chunk("data", small, 0xFFFFFFF0)))->Frames(),
            2u);
}

// Damaged files load as some sound or fail with the bad-format error: never a crash, a hang or
// samples the mixer cannot play.
TEST(LoadRiffWaveFile, SurvivesDamage) {
  const std::string seeds[] = {
      Wave({}, Pcm16({100, -200, 300, -400, 500, -600, 700, -800})),
      Riff(Chunk("LIST", "abc") + Chunk("fmt ", FmtBody({0xFFFE, 2, 22050, 24, 1})) +
           Chunk("data", std::string(48, '\x33'))),
      Wave({3, 2, 8000, 32, 1}, std::string(64, '\x40')),
  };
  std::mt19937 gen(75);
  const ScratchFile file;
  int loaded = 0;
  int refused = 0;
  for (int round = 0; round < 600; ++round) {
    std::string bytes = seeds[round % std::size(seeds)];
    for (int i = 0, n = 1 + round % 6; i < n; ++i) {
      bytes[gen() % std::min<size_t>(bytes.size(), 80)] = static_cast<char>(gen());
    }
    if (round % 5 == 0) bytes.resize(gen() % bytes.size());
    try {
      const SharedSamples d = LoadRiffWaveFile(file.Write(bytes), kSameRate);
      ASSERT_GT(d->Frames(), 0u);
      ASSERT_LE(d->Frames(), bytes.size() * 12);
      for (float s : d->samples) ASSERT_TRUE(std::isfinite(s));
      ++loaded;
    } catch (const VbError& e) {
      ASSERT_EQ(e.number(), kDsErrBadFormat) << e.detail();
      ++refused;
    }
  }
  EXPECT_GT(loaded, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace varnok
