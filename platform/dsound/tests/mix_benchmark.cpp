// Mixing cost: one second of output with all ten sounds of a run playing at once (two loops
// sounding, the others overlapping), rendered in 5 ms blocks as the audio thread does and
// converted to 16-bit samples.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "platform/dsound/dsound_flags.h"
#include "platform/dsound/mixer.h"
#include "platform/dsound/sound_buffer.h"

namespace varnok {
namespace {

constexpr OutputFormat kFormat{44100, 2};

SharedSamples RandomSound(double seconds, unsigned seed) {
  auto d = std::make_shared<SampleData>();
  d->channels = kFormat.channels;
  d->samples.resize(static_cast<size_t>(seconds * kFormat.rate) * kFormat.channels);
  std::mt19937 gen(seed);
  std::uniform_real_distribution<float> dist(-0.3f, 0.3f);
  for (float& s : d->samples) s = dist(gen);
  return d;
}

void BM_MixOneSecond(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  auto mixer = std::make_shared<Mixer>(kFormat);
  std::vector<std::unique_ptr<SoundBuffer>> buffers;
  for (int i = 0; i < voices; ++i) {
    // Lengths from 1.3 s to 6.5 s, so that the loop points fall all over the blocks.
    buffers.push_back(std::make_unique<SoundBuffer>(mixer, RandomSound(1.3 + 0.4 * i, i), -1500));
    buffers.back()->Play(0, 0, kDsbPlayLooping);
  }
  constexpr size_t kBlock = 220;  // 5 ms
  std::vector<float> mix(kBlock * kFormat.channels);
  std::vector<int16_t> pcm(mix.size());
  for (auto _ : state) {
    for (size_t done = 0; done < static_cast<size_t>(kFormat.rate); done += kBlock) {
      mixer->Render(mix.data(), kBlock);
      ConvertToS16(mix.data(), pcm.data(), mix.size());
    }
    benchmark::DoNotOptimize(pcm.data());
  }
  state.counters["audio_s_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Ten sounds, and every copy of the ten (22) sounding at once.
BENCHMARK(BM_MixOneSecond)->Arg(10)->Arg(22)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varnok

BENCHMARK_MAIN();
