// The two wave readers side by side: libsndfile's, which the desktop program uses, and the
// program's own, which the Windows program uses. Every file either reader is meant to take must
// give the same samples through both, and every bad file the same error.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "platform/dsound/riff_wave_reader.h"
#include "platform/dsound/tests/handmade_waves.h"
#include "platform/dsound/tests/riff_bytes.h"
#include "platform/dsound/tests/test_waves.h"
#include "platform/dsound/wave_loader.h"
#include "platform/errors.h"

namespace varnok {
namespace {

using testing::HandmadeWaves;
using testing::Noise;
using testing::ScratchFile;
using testing::TempDir;
using testing::WriteWave;

struct Outcome {
  int32_t error = 0;
  std::string detail;
  SharedSamples data;
};

template <typename Loader>
Outcome Run(Loader load, const std::filesystem::path& file, const OutputFormat& format) {
  Outcome o;
  try {
    o.data = load(file, format);
  } catch (const VbError& e) {
    o.error = e.number();
    o.detail = e.detail();
  }
  return o;
}

// Empty when both readers agree on `bytes`, else what differs.
std::string Difference(const std::string& bytes, const OutputFormat& format = {44100, 2}) {
  static const ScratchFile file;
  file.Write(bytes);
  const Outcome theirs = Run(LoadWaveFile, file.path(), format);
  const Outcome ours = Run(LoadRiffWaveFile, file.path(), format);
  if (theirs.error != ours.error) {
    return "libsndfile: " + std::to_string(theirs.error) + " " + theirs.detail +
           "; ours: " + std::to_string(ours.error) + " " + ours.detail;
  }
  if (theirs.error) return {};
  if (theirs.data->channels != ours.data->channels) return "channels differ";
  if (theirs.data->samples.size() != ours.data->samples.size()) {
    return "libsndfile: " + std::to_string(theirs.data->samples.size()) +
           " samples; ours: " + std::to_string(ours.data->samples.size());
  }
  for (size_t i = 0; i < ours.data->samples.size(); ++i) {
    if (theirs.data->samples[i] != ours.data->samples[i]) {
      return "sample " + std::to_string(i) + ": libsndfile " +
             std::to_string(theirs.data->samples[i]) + ", ours " +
             std::to_string(ours.data->samples[i]);
    }
  }
  return {};
}

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// What libsndfile writes of a sound: the encodings, layouts and rates the program's files use.
std::vector<std::pair<std::string, std::string>> WrittenByLibsndfile() {
  const struct {
    const char* name;
    int format;
    int channels;
    int rate;
  } kinds[] = {
      {"8-bit mono 22050", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 22050},
      {"16-bit stereo 44100", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100},
      {"24-bit mono 48000", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 48000},
      {"32-bit stereo 96000", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 2, 96000},
      {"float mono 32000", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 32000},
      {"double stereo 8000", SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 2, 8000},
      {"extensible 16-bit stereo 11025", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 2, 11025},
      {"extensible 24-bit mono 44100", SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, 1, 44100},
      {"extensible float stereo 22050", SF_FORMAT_WAVEX | SF_FORMAT_FLOAT, 2, 22050},
  };
  TempDir dir;
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& k : kinds) {
    // Full scale and beyond, so that the ends of every integer range are met.
    std::vector<float> samples = Noise(3001 * k.channels, 1.2f, k.rate);
    samples.push_back(-1.0f);
    samples.push_back(1.0f);
    if (k.channels == 2) samples.resize(samples.size() / 2 * 2);
    WriteWave(dir.path() / "w.wav", samples, {k.rate, k.channels, k.format});
    out.emplace_back(k.name, ReadAll(dir.path() / "w.wav"));
  }
  return out;
}

TEST(RiffWaveReader, AgreesWithLibsndfileOnHandmadeFiles) {
  for (const auto& c : HandmadeWaves()) {
    EXPECT_EQ(Difference(c.file), "") << c.name;
  }
}

// At the output's rate and channels, and converted to others (the conversion is shared, so this
// shows that the decoded samples match before it).
TEST(RiffWaveReader, AgreesWithLibsndfileOnWhatLibsndfileWrites) {
  for (const auto& [name, bytes] : WrittenByLibsndfile()) {
    EXPECT_EQ(Difference(bytes), "") << name;
    EXPECT_EQ(Difference(bytes, {48000, 1}), "") << name << ", to mono 48000";
  }
}

// Random damage to the headers of files both readers take ends the same way in both.
TEST(RiffWaveReader, AgreesWithLibsndfileOnDamagedFiles) {
  const auto written = WrittenByLibsndfile();
  std::mt19937 gen(19);
  int disagreements = 0;
  for (int round = 0; round < 1500; ++round) {
    std::string bytes = written[round % written.size()].second;
    bytes.resize(std::min<size_t>(bytes.size(), 400));
    for (int i = 0, n = 1 + round % 4; i < n; ++i) {
      bytes[gen() % std::min<size_t>(bytes.size(), 80)] = static_cast<char>(gen());
    }
    if (round % 5 == 0) bytes.resize(gen() % bytes.size());
    const std::string d = Difference(bytes);
    if (!d.empty() && ++disagreements <= 10) ADD_FAILURE() << "round " << round << ": " << d;
  }
  EXPECT_EQ(disagreements, 0);
}

}  // namespace
}  // namespace varnok
