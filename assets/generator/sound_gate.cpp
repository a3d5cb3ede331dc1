// The gate loop, heard while a new scene rises: a portcullis winch grinding (low rumble),
// ratchet clacks at an even pace, and a groaning creak of wood under strain.
#include <cmath>
#include <numbers>

#include "art.h"
#include "dsp.h"
#include "random.h"

namespace varnok::art {

std::vector<SoundClip> MakeGateSound() {
  constexpr float kSeconds = 2.4f;
  const size_t n = Seconds(kSeconds);
  const Samples noise = WhiteNoise(n, 0x6A7E1u);
  const Samples wobble = LoopCurve(n, 9, 0x6A7E2u);

  // Grinding: low noise, pulsing with the winch turning three times per loop.
  const Samples grind = Filter(Filter(noise, FilterKind::Low, 180.0f, 1.2f, true), FilterKind::Band,
                               110.0f, 1.0f, true);
  Samples out(n, 0.0f);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    const float turn = 0.7f + 0.3f * std::sin(2 * std::numbers::pi_v<float> * 3 * t);
    out[i] = grind[i] * 2.2f * turn;
  }

  // Creak: a pulse train whose rate drifts (stick and slip), through wooden resonances.
  Samples pulses(n, 0.0f);
  double phase = 0;
  Rng rng(0x6A7E3u);
  for (size_t i = 0; i < n; ++i) {
    const float rate = 95.0f + 30.0f * wobble[i];
    phase += rate / 44100.0;
    if (phase >= 1.0) {
      phase -= 1.0;
      pulses[i] = static_cast<float>(rng.Range(0.6, 1.0));
    }
  }
  const Samples body1 = Filter(pulses, FilterKind::Band, 620.0f, 8.0f, true);
  const Samples body2 = Filter(pulses, FilterKind::Band, 1350.0f, 9.0f, true);
  const Samples body3 = Filter(pulses, FilterKind::Band, 2300.0f, 10.0f, true);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    const float swell = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * 2 * t);
    out[i] += (body1[i] + 0.6f * body2[i] + 0.3f * body3[i]) * (0.3f + 0.7f * swell) * 1.2f;
  }

  // Ratchet: six clacks per loop.
  for (int c = 0; c < 6; ++c) {
    const Samples clack =
        Ring({{410, 0.5f, 0.05f}, {987, 0.35f, 0.03f}, {1730, 0.25f, 0.02f}, {2650, 0.12f, 0.015f}},
             Seconds(0.25f), static_cast<float>(c));
    Samples hit = clack;
    const Samples click = WhiteNoise(Seconds(0.004f), 0x6A7F0u + static_cast<uint32_t>(c));
    MixInto(hit, click, 0, 0.4f, false);
    MixInto(out, hit, Seconds(kSeconds / 6.0f * c + 0.07f), 0.2f, true);
  }
  RemoveDc(out);
  ScaleToRms(out, -21.0f);
  return {{"gate.wav", out}};
}

}  // namespace varnok::art
