// Wind loops: noise through a resonant band-pass whose centre and level follow slow, looping
// random curves (gusts), over a low rumble.
#include <cmath>

#include "art.h"
#include "dsp.h"

namespace varnok::art {

namespace {

struct WindStyle {
  float seconds;
  float centre;  // Hz, middle of the moaning band
  float range;   // octaves the band wanders
  float q;       // narrow = whistling, wide = rushing
  float rumble;  // weight of the low rumble
  float level;   // RMS in dBFS
  uint32_t seed;
};

Samples MakeWind(const WindStyle& w) {
  const size_t n = Seconds(w.seconds);
  const Samples noise = WhiteNoise(n, w.seed);
  const Samples pitch = LoopCurve(n, 5, w.seed + 1u);
  const Samples gust = LoopCurve(n, 6, w.seed + 2u);
  const Samples flutter = LoopCurve(n, 40, w.seed + 3u);

  const Samples band = Filter(
      noise, FilterKind::Band,
      [&](size_t i) { return w.centre * std::exp2(w.range * (0.6f * pitch[i] + 0.4f * gust[i])); },
      w.q, true);
  const Samples air = Filter(
      noise, FilterKind::Band, [&](size_t i) { return 1800.0f * std::exp2(0.5f * gust[i]); }, 0.7f,
      true);
  const Samples low = Filter(Filter(noise, FilterKind::Low, 140.0f, 0.7f, true), FilterKind::Low,
                             140.0f, 0.7f, true);

  Samples out(n);
  for (size_t i = 0; i < n; ++i) {
    const float g = 0.55f + 0.45f * gust[i] + 0.08f * flutter[i];
    out[i] = g * g * (band[i] + 0.25f * air[i]) + w.rumble * (0.7f + 0.3f * gust[i]) * low[i];
  }
  RemoveDc(out);
  ScaleToRms(out, w.level);
  return out;
}

}  // namespace

std::vector<SoundClip> MakeWindSounds() {
  // Scene 2: a rushing wind over the moor with a faint moan.
  const WindStyle moor{12.0f, 520.0f, 1.3f, 2.2f, 2.5f, -22.0f, 0x51D01u};
  // Scenes 1 and 5: a higher, howling wind around stone.
  const WindStyle howl{10.0f, 700.0f, 1.0f, 6.0f, 1.5f, -23.0f, 0x51D02u};
  return {{"wind.wav", MakeWind(moor)}, {"wind2.wav", MakeWind(howl)}};
}

}  // namespace varnok::art
