// Finds a wave file in a recording of the audio server's output and prints the level it plays at.
//   loop_match RECORDING.raw WAVE.wav FROM_S TO_S
// The recording is s16le stereo at 44100 Hz (parec). Within [FROM_S, TO_S) several short windows
// are matched against the wave (repeated, as a loop plays it) at every offset; for the best
// window it prints "gain=<amplitude factor> match=<correlation 0..1>".
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/dsound/wave_loader.h"
#include "platform/errors.h"

namespace {

constexpr int kRate = 44100;
constexpr size_t kWindow = kRate / 4;
constexpr size_t kCoarse = 8;  // the first search looks at every 8th sample

struct Match {
  size_t offset = 0;
  double correlation = -1;
  double gain = 0;
};

// Correlation of rec[0..n) with the loop at `offset`, every `step`-th sample.
Match At(const std::vector<float>& rec, const std::vector<float>& loop, size_t offset,
         size_t step) {
  double cross = 0, recEnergy = 0, loopEnergy = 0;
  const size_t n = loop.size();
  for (size_t i = 0; i < kWindow; i += step) {
    const double r = rec[i];
    const double l = loop[(offset + i) % n];
    cross += r * l;
    recEnergy += r * r;
    loopEnergy += l * l;
  }
  Match m;
  m.offset = offset;
  if (recEnergy > 0 && loopEnergy > 0) {
    m.correlation = cross / std::sqrt(recEnergy * loopEnergy);
    m.gain = cross / loopEnergy;
  }
  return m;
}

Match Best(const std::vector<float>& rec, const std::vector<float>& loop) {
  Match best;
  for (size_t o = 0; o < loop.size(); o += kCoarse) {
    Match m = At(rec, loop, o, kCoarse);
    if (m.correlation > best.correlation) best = m;
  }
  const size_t centre = best.offset + loop.size();
  best = {};
  for (size_t o = centre - kCoarse; o <= centre + kCoarse; ++o) {
    Match m = At(rec, loop, o % loop.size(), 1);
    if (m.correlation > best.correlation) best = m;
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fputs("usage: loop_match RECORDING.raw WAVE.wav FROM_S TO_S\n", stderr);
    return 2;
  }
  std::ifstream f(argv[1], std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(f),
                                std::istreambuf_iterator<char>()};
  std::vector<float> left(bytes.size() / 4);
  for (size_t i = 0; i < left.size(); ++i) {
    int16_t s;
    std::memcpy(&s, &bytes[i * 4], 2);
    left[i] = s / 32768.0f;
  }
  std::vector<float> loop;
  try {
    const auto data = varnok::LoadWaveFile(argv[2], {kRate, 1});
    loop = data->samples;
  } catch (const varnok::VbError& e) {
    std::fprintf(stderr, "%s\n", e.detail().c_str());
    return 2;
  }
  const auto from = static_cast<size_t>(std::atof(argv[3]) * kRate);
  const auto to = std::min(left.size(), static_cast<size_t>(std::atof(argv[4]) * kRate));
  Match best;
  for (size_t start = from; start + kWindow <= to; start += kWindow) {
    const std::vector<float> window(left.begin() + start, left.begin() + start + kWindow);
    const Match m = Best(window, loop);
    if (m.correlation > best.correlation) best = m;
  }
  if (best.correlation < -0.5) {
    std::fputs("no sound in the recording\n", stderr);
    return 1;
  }
  std::printf("gain=%.5f match=%.4f\n", best.gain, best.correlation);
  return 0;
}
