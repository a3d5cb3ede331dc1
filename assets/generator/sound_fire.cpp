// Torch fire loops: a low roar of filtered noise, a soft hiss, and crackles and pops scattered
// around the loop (those near the end wrap round to the start, so the loop has no seam).
#include <cmath>

#include "art.h"
#include "dsp.h"
#include "random.h"

namespace varnok::art {

namespace {

struct FireStyle {
  float seconds;
  float roarCutoff;   // Hz
  float crackleRate;  // crackles per second
  float popRate;      // pops per second
  float level;        // RMS in dBFS
  uint32_t seed;
};

// One crackle: a few milliseconds of noise ringing in a band.
Samples Crackle(Rng& rng, float freq, float ms) {
  const size_t n = Seconds(ms / 1000.0f * 4.0f) + 8;
  Samples burst = WhiteNoise(n, rng.NextU32());
  const float decay = ms / 1000.0f * 44100.0f / 3.0f;
  for (size_t i = 0; i < n; ++i) burst[i] *= std::exp(-static_cast<float>(i) / decay);
  return Filter(burst, FilterKind::Band, freq, 1.5f, false);
}

Samples MakeFire(const FireStyle& f) {
  const size_t n = Seconds(f.seconds);
  Rng rng(f.seed);
  const Samples noise = WhiteNoise(n, f.seed + 1u);
  const Samples surge = LoopCurve(n, 12, f.seed + 2u);
  Samples roar = Filter(Filter(noise, FilterKind::Low, f.roarCutoff, 0.9f, true), FilterKind::Low,
                        f.roarCutoff * 1.5f, 0.7f, true);
  const Samples hiss = Filter(noise, FilterKind::High, 5000.0f, 0.7f, true);
  Samples out(n, 0.0f);
  for (size_t i = 0; i < n; ++i)
    out[i] = roar[i] * (0.75f + 0.25f * surge[i]) * 3.0f + hiss[i] * 0.05f;

  const int crackles = static_cast<int>(f.crackleRate * f.seconds);
  for (int c = 0; c < crackles; ++c) {
    const size_t at = static_cast<size_t>(rng.Uniform() * static_cast<double>(n));
    const float amp = static_cast<float>(std::pow(rng.Uniform(), 3.0) * 0.9 + 0.05);
    MixInto(out,
            Crackle(rng, static_cast<float>(rng.Range(1800, 6000)),
                    static_cast<float>(rng.Range(0.6, 3.0))),
            at, amp, true);
  }
  const int pops = static_cast<int>(f.popRate * f.seconds);
  for (int c = 0; c < pops; ++c) {
    const size_t at = static_cast<size_t>(rng.Uniform() * static_cast<double>(n));
    const float amp = static_cast<float>(rng.Range(0.6, 1.2));
    MixInto(out,
            Crackle(rng, static_cast<float>(rng.Range(350, 1200)),
                    static_cast<float>(rng.Range(4.0, 9.0))),
            at, amp, true);
  }
  RemoveDc(out);
  ScaleToRms(out, f.level);
  return out;
}

}  // namespace

std::vector<SoundClip> MakeFireSounds() {
  // Scene 3: one torch close by, bright crackle.
  const FireStyle torch{8.0f, 260.0f, 22.0f, 0.9f, -22.0f, 0xF14E1u};
  // Scene 4: a brazier, deeper roar and more pops.
  const FireStyle brazier{9.0f, 180.0f, 16.0f, 1.6f, -21.0f, 0xF14E2u};
  return {{"torches.wav", MakeFire(torch)}, {"torches1.wav", MakeFire(brazier)}};
}

}  // namespace varnok::art
