// One-shot impacts: the heavy clunk at the transition picture (a great bolt falling home) and the
// short click of a volume step.
#include <cmath>
#include <numbers>

#include "art.h"
#include "dsp.h"

namespace varnok::art {

namespace {

Samples Clunk() {
  const size_t n = Seconds(1.1f);
  Samples out(n, 0.0f);
  // Body: a low thump whose pitch drops as it settles.
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / 44100.0f;
    const float f = 48.0f + 50.0f * std::exp(-t / 0.04f);
    phase += 2.0 * std::numbers::pi * f / 44100.0;
    out[i] = 0.9f * std::exp(-t / 0.22f) * static_cast<float>(std::sin(phase));
  }
  // Wood and iron ringing.
  const Samples ring = Ring({{168, 0.35f, 0.18f},
                             {251, 0.3f, 0.12f},
                             {433, 0.18f, 0.09f},
                             {719, 0.12f, 0.07f},
                             {1187, 0.07f, 0.05f},
                             {1905, 0.04f, 0.03f}},
                            n);
  MixInto(out, ring, 0, 1.0f, false);
  // The strike itself: a short dull burst of noise.
  Samples strike = WhiteNoise(Seconds(0.08f), 0xC1u);
  for (size_t i = 0; i < strike.size(); ++i)
    strike[i] *= std::exp(-static_cast<float>(i) / (0.012f * 44100.0f));
  MixInto(out, Filter(strike, FilterKind::Low, 900.0f, 0.8f, false), 0, 0.9f, false);
  RemoveDc(out);
  FadeEdges(out, 0.002f, 0.25f);
  ScaleToPeak(out, -4.0f);
  return out;
}

Samples Clink() {
  const size_t n = Seconds(0.16f);
  Samples out = Ring(
      {{2093, 0.5f, 0.03f}, {3370, 0.35f, 0.022f}, {5120, 0.22f, 0.015f}, {7380, 0.12f, 0.01f}}, n,
      0.5f);
  Samples tick = WhiteNoise(Seconds(0.003f), 0xC2u);
  MixInto(out, Filter(tick, FilterKind::High, 2500.0f, 0.7f, false), 0, 0.5f, false);
  RemoveDc(out);
  FadeEdges(out, 0.0008f, 0.06f);
  ScaleToPeak(out, -9.0f);
  return out;
}

}  // namespace

std::vector<SoundClip> MakeImpactSounds() {
  return {{"clunk.wav", Clunk()}, {"clink.wav", Clink()}};
}

}  // namespace varnok::art
