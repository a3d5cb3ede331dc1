// Sheep bleats: an additive voice with the quavering pitch and loudness of a bleat, the mouth
// opening from "m" to "eh" (the first formant rising), and some breath.
#include <cmath>
#include <numbers>

#include "art.h"
#include "canvas.h"
#include "dsp.h"

namespace varnok::art {

namespace {

struct BleatStyle {
  float seconds;
  float pitch;    // Hz
  float quaver;   // Hz, rate of the bleat's pulsing
  float formant;  // scale of the formant frequencies (a lamb's are higher)
  uint32_t seed;
};

Samples Bleat(const BleatStyle& b) {
  const size_t n = Seconds(b.seconds);
  const float tau = 2.0f * std::numbers::pi_v<float>;
  auto f0 = [&](size_t i) {
    const float t = static_cast<float>(i) / 44100.0f;
    const float u = static_cast<float>(i) / static_cast<float>(n);
    const float glide = 1.0f +
                        0.06f * std::sin(std::numbers::pi_v<float> * std::fmin(1.0f, u * 1.6f)) -
                        0.1f * u * u;
    return b.pitch * glide * (1.0f + 0.055f * std::sin(tau * b.quaver * t));
  };
  auto spectrum = [&](size_t i, float freq) {
    const float u = static_cast<float>(i) / static_cast<float>(n);
    const float open = SmoothStep(0.0f, 0.15f, u);  // lips part
    const float f1 = (330.0f + 330.0f * open) * b.formant;
    const float f2 = (1450.0f + 300.0f * open) * b.formant;
    const float f3 = 2650.0f * b.formant;
    const float k = freq / f0(i);
    return (Formant(freq, f1, 140.0f) + 0.55f * Formant(freq, f2, 220.0f) +
            0.25f * Formant(freq, f3, 350.0f) + 0.03f) /
           std::sqrt(k);
  };
  const Samples voice = Voice(n, f0, spectrum, 36);
  const Samples breath = Filter(WhiteNoise(n, b.seed), FilterKind::Band, 2400.0f, 0.9f, false);
  Samples out(n);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / 44100.0f;
    const float u = static_cast<float>(i) / static_cast<float>(n);
    const float pulse = 0.62f + 0.38f * std::sin(tau * b.quaver * t - 0.6f);
    out[i] = SmoothEnv(u, 0.06f, 0.35f) * (pulse * voice[i] + 0.06f * breath[i]);
  }
  return out;
}

}  // namespace

std::vector<SoundClip> MakeSheepSounds() {
  // An ewe, low and long.
  Samples ewe = Bleat({1.0f, 245.0f, 6.5f, 1.0f, 0x5EE1u});
  // A lamb answering, higher and shorter.
  Samples lamb = Bleat({0.7f, 410.0f, 8.0f, 1.18f, 0x5EE2u});
  for (Samples* s : {&ewe, &lamb}) {
    RemoveDc(*s);
    FadeEdges(*s, 0.003f, 0.05f);
  }
  ScaleToPeak(ewe, -5.0f);
  ScaleToPeak(lamb, -6.0f);
  return {{"sheep1.wav", ewe}, {"sheep2.wav", lamb}};
}

}  // namespace varnok::art
