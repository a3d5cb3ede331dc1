// Raven calls: three harsh "kraa" caws. Each is an additive voice on half the pitch with the odd
// harmonics weakened (the period doubling that makes a caw rasp), shaped by three formants, with a
// fast flutter and a little breath noise.
#include <cmath>
#include <numbers>

#include "art.h"
#include "dsp.h"
#include "random.h"

namespace varnok::art {

namespace {

struct CawStyle {
  float seconds;
  float pitch;  // Hz at the top of the call
  float bend;   // how far the pitch falls by the end, as a ratio
  uint32_t seed;
};

Samples Caw(const CawStyle& c) {
  const size_t n = Seconds(c.seconds);
  Rng rng(c.seed);
  // Slow random pitch wander.
  Samples jitter = WhiteNoise(n, c.seed + 1u);
  jitter = Smooth(jitter, 30.0f, false);
  const float tau = 2.0f * std::numbers::pi_v<float>;
  auto f0 = [&](size_t i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    const float contour =
        0.82f + 0.18f * std::sin(std::numbers::pi_v<float> * std::fmin(1.0f, t * 2.2f));
    const float fall = 1.0f - c.bend * t * t;
    return 0.5f * c.pitch * contour * fall * (1.0f + 0.6f * jitter[i]);
  };
  auto spectrum = [&](size_t i, float freq) {
    (void)i;
    return Formant(freq, 1250.0f, 350.0f) + 0.75f * Formant(freq, 2150.0f, 420.0f) +
           0.35f * Formant(freq, 3300.0f, 600.0f) + 0.08f;
  };
  // Harmonics of half the pitch: odd ones (between the true harmonics) are the rasp.
  Samples even = Voice(
      n, f0,
      [&](size_t i, float freq) {
        const float k = freq / f0(i);
        const bool odd = static_cast<int>(std::lround(k)) % 2 == 1;
        return spectrum(i, freq) * (odd ? 0.32f : 1.0f) / std::sqrt(k);
      },
      40);
  Samples breath = Filter(WhiteNoise(n, c.seed + 2u), FilterKind::Band, 1600.0f, 1.2f, false);
  Samples out(n);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / 44100.0f;
    const float u = static_cast<float>(i) / static_cast<float>(n);
    const float env = SmoothEnv(u);
    const float flutter = 0.7f + 0.3f * std::sin(tau * 48.0f * t);
    out[i] = env * flutter * (even[i] + 0.25f * breath[i]);
  }
  (void)rng;
  return out;
}

}  // namespace

std::vector<SoundClip> MakeRavenSound() {
  Samples out(Seconds(1.5f), 0.0f);
  const CawStyle caws[] = {{0.30f, 560.0f, 0.30f, 0xCA01u},
                           {0.27f, 590.0f, 0.35f, 0xCA02u},
                           {0.34f, 540.0f, 0.40f, 0xCA03u}};
  const float starts[] = {0.03f, 0.48f, 0.94f};
  for (int i = 0; i < 3; ++i) MixInto(out, Caw(caws[i]), Seconds(starts[i]), 1.0f, false);
  RemoveDc(out);
  FadeEdges(out, 0.002f, 0.05f);
  ScaleToPeak(out, -4.0f);
  return {{"raven.wav", out}};
}

}  // namespace varnok::art
