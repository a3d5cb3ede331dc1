/*
 * Builds and shapes mono sample buffers at a fixed 44100 Hz rate: seeded white noise, a
 * state-variable filter whose cutoff may change every sample, one-pole smoothing, decaying sine
 * partials, looping random curves and additive harmonic voices, plus level, fade and mixing
 * helpers. Filter and Smooth make loops seamless by sweeping the same buffer several times with
 * state carried across passes, keeping only the last pass. Svf::Set must run before Svf::Tick,
 * because Tick uses the coefficients that Set derives. Peak, Rms and DbToGain feed ScaleToPeak and
 * ScaleToRms, which leave silent buffers untouched.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "random.h"

namespace varnok::art {

namespace {
// Every rate-dependent formula here uses this value, and Seconds in the header hard-codes the same
// 44100, so the two must change together.
constexpr float kRate = 44100.0f;
// Number of sweeps over a looping buffer. Each extra sweep lets the filter state carried around
// the end settle closer to its periodic value.
constexpr int kLoopPasses = 3;
}  // namespace

Samples WhiteNoise(size_t count, uint32_t seed) {
  Rng rng(seed);
  Samples s(count);
  // Each sample is 2u - 1 for a fresh Uniform() draw u, so u = 0.25 gives -0.5.
  for (float& v : s) v = static_cast<float>(rng.Uniform() * 2.0 - 1.0);
  return s;
}

void Svf::Set(float cutoffHz, float q, float sampleRate) {
  // Keeps the cutoff between 10 Hz and 0.45 of the rate (19845 Hz at 44100), so the tangent below
  // stays finite; it grows without bound as fc nears half the rate.
  const float fc = std::clamp(cutoffHz, 10.0f, sampleRate * 0.45f);
  // Prewarped integrator gain tan(pi fc / fs). For example, fc = 1000 Hz gives tan(0.0712), about
  // 0.0714.
  g_ = std::tan(std::numbers::pi_v<float> * fc / sampleRate);
  // The damping is 1/q, so a larger q gives a sharper resonance; q must not be zero.
  k_ = 1.0f / q;
  a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

void Svf::Tick(float in) {
  const float v3 = in - ic2_;
  const float v1 = a1_ * ic1_ + a2_ * v3;
  const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  // Trapezoidal integrator update: each state becomes twice the new node value minus its old
  // value. This is what keeps the filter stable when Set changes g_ between ticks.
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  low_ = v2;
  band_ = v1;
  // The high-pass output is what remains of the input after removing the damped band part and the
  // low part.
  high_ = in - k_ * v1 - v2;
}

Samples Filter(const Samples& in, FilterKind kind, const std::function<float(size_t)>& cutoff,
               float q, bool loop) {
  Svf f;
  Samples out(in.size());
  // Because out is overwritten on every sweep, only the last sweep's values survive. The filter
  // state f is carried over, so the last sweep starts from the state left at the buffer's end.
  const int passes = loop ? kLoopPasses : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (size_t i = 0; i < in.size(); ++i) {
      // The coefficients are recomputed every sample, including a tan call, so cutoff(i) can move
      // freely.
      f.Set(cutoff(i), q, kRate);
      f.Tick(in[i]);
      out[i] = kind == FilterKind::Low ? f.low() : kind == FilterKind::Band ? f.band() : f.high();
    }
  }
  return out;
}

// The constant-cutoff overload wraps the value in a lambda and reuses the per-sample version.
Samples Filter(const Samples& in, FilterKind kind, float cutoff, float q, bool loop) {
  return Filter(
      in, kind, [cutoff](size_t) { return cutoff; }, q, loop);
}

Samples Smooth(const Samples& in, float cutoffHz, bool loop) {
  // One-pole coefficient a = 1 - exp(-2 pi fc / fs). At fc = 10 Hz this is about 0.00142, so y
  // moves that fraction of the way toward the input on each sample.
  const float a = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoffHz / kRate);
  Samples out(in.size());
  float y = 0;
  // Loops get five sweeps, two more than Filter. y is not reset between sweeps, so each sweep
  // continues from the end of the previous one.
  const int passes = loop ? kLoopPasses + 2 : 1;
  for (int pass = 0; pass < passes; ++pass)
    for (size_t i = 0; i < in.size(); ++i) out[i] = y += a * (in[i] - y);
  return out;
}

Samples Ring(const std::vector<Partial>& partials, size_t length, float phaseSeed) {
  Samples s(length, 0.0f);
  for (size_t p = 0; p < partials.size(); ++p) {
    const Partial& k = partials[p];
    const float w = 2.0f * std::numbers::pi_v<float> * k.freq / kRate;
    // Partial p starts at phase phaseSeed * p * 1.7. With phaseSeed 0.5, partial 2 starts at 1.7
    // rad; with phaseSeed 0, every partial starts at zero.
    const float phase = phaseSeed * static_cast<float>(p) * 1.7f;
    for (size_t i = 0; i < length; ++i) {
      const float t = static_cast<float>(i) / kRate;
      // Each partial decays as exp(-t / decay), so after one decay time it is down to about 37%.
      s[i] += k.amp * std::exp(-t / k.decay) * std::sin(w * static_cast<float>(i) + phase);
    }
  }
  return s;
}

Samples LoopCurve(size_t length, int harmonics, uint32_t seed) {
  Rng rng(seed);
  std::vector<float> amp, phase;
  for (int k = 1; k <= harmonics; ++k) {
    // Harmonic k gets a random weight between 0.5/k and 1/k, which makes higher harmonics weaker.
    amp.push_back(static_cast<float>(rng.Range(0.5, 1.0)) / static_cast<float>(k));
    phase.push_back(static_cast<float>(rng.Range(0, 2 * std::numbers::pi)));
  }
  Samples s(length);
  // Starting from a tiny value rather than 0 keeps the division below finite when every sample is
  // zero, for example when harmonics is 0.
  float peak = 1e-6f;
  for (size_t i = 0; i < length; ++i) {
    // t = i / length runs over [0, 1), so harmonic k completes exactly k cycles per loop. The
    // ratio is taken in double so long buffers keep their precision.
    const float t = static_cast<float>(static_cast<double>(i) / static_cast<double>(length));
    float v = 0;
    for (int k = 1; k <= harmonics; ++k)
      v += amp[static_cast<size_t>(k - 1)] *
           std::sin(2.0f * std::numbers::pi_v<float> * k * t + phase[static_cast<size_t>(k - 1)]);
    s[i] = v;
    peak = std::max(peak, std::fabs(v));
  }
  // Normalises the curve so its largest magnitude is 1.
  for (float& v : s) v /= peak;
  return s;
}

Samples Voice(size_t length, const std::function<float(size_t)>& f0,
              const std::function<float(size_t, float)>& spectrum, int maxHarmonics) {
  Samples s(length, 0.0f);
  // One running phase per harmonic, kept in double and accumulated sample by sample. This keeps
  // each sine continuous while f0 moves.
  std::vector<double> phase(static_cast<size_t>(maxHarmonics), 0.0);
  for (size_t i = 0; i < length; ++i) {
    const float f = f0(i);
    float v = 0;
    for (int k = 1; k <= maxHarmonics; ++k) {
      const float fk = f * static_cast<float>(k);
      double& ph = phase[static_cast<size_t>(k - 1)];
      ph += 2.0 * std::numbers::pi * fk / kRate;
      // One subtraction of 2 pi is enough as long as the step stays under 2 pi, that is, while fk
      // is below 44100 Hz.
      if (ph > 2.0 * std::numbers::pi) ph -= 2.0 * std::numbers::pi;
      // The phase keeps advancing even for skipped harmonics, so a harmonic resumes without a jump
      // when it falls back below 0.45 of the rate. For example, with f0 = 5000 Hz, k = 4 gives
      // 20000 Hz, which is skipped.
      if (fk >= kRate * 0.45f) continue;
      const float a = spectrum(i, fk);
      // A zero amplitude from spectrum skips the sine evaluation.
      if (a != 0) v += a * static_cast<float>(std::sin(ph));
    }
    s[i] = v;
  }
  return s;
}

// The rise and fall are raised-cosine ramps, and they multiply where they overlap. For example, u
// = 0.04 with rise 0.08 gives 0.5; u at or outside 0..1 gives 0.
float SmoothEnv(float u, float rise, float fall) {
  if (u <= 0 || u >= 1) return 0;
  const float pi = std::numbers::pi_v<float>;
  float e = 1;
  if (u < rise) e *= 0.5f - 0.5f * std::cos(pi * u / rise);
  if (u > 1 - fall) e *= 0.5f - 0.5f * std::cos(pi * (1 - u) / fall);
  return e;
}

float Formant(float freq, float centre, float width) {
  // The gain is 1 at the centre and 0.5 at centre plus or minus width; width must not be zero.
  const float d = (freq - centre) / width;
  return 1.0f / (1.0f + d * d);
}

float Peak(const Samples& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

float Rms(const Samples& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  // The sum is taken in double, and an empty buffer returns 0 instead of dividing by zero.
  return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

float DbToGain(float db) {
  return std::pow(10.0f, db / 20.0f);
}

void RemoveDc(Samples& s) {
  double sum = 0;
  for (float v : s) sum += v;
  // An empty buffer gives a mean of 0, so the subtraction loop does nothing.
  const float mean = s.empty() ? 0.0f : static_cast<float>(sum / static_cast<double>(s.size()));
  for (float& v : s) v -= mean;
}

void ScaleToPeak(Samples& s, float peakDb) {
  const float p = Peak(s);
  // A silent or empty buffer is left as it is rather than divided by zero.
  if (p <= 0) return;
  // For example, peakDb = -6 gives a target of about 0.501, divided by the current peak.
  const float g = DbToGain(peakDb) / p;
  for (float& v : s) v *= g;
}

void ScaleToRms(Samples& s, float rmsDb) {
  const float r = Rms(s);
  if (r <= 0) return;
  const float g = DbToGain(rmsDb) / r;
  for (float& v : s) v *= g;
}

void FadeEdges(Samples& s, float attack, float release) {
  // Fade lengths are limited to the buffer size, so a short buffer is faded over its whole length.
  const size_t a = std::min(s.size(), Seconds(attack));
  const size_t r = std::min(s.size(), Seconds(release));
  for (size_t i = 0; i < a; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(a);
    // The raised-cosine gain is 0 at i = 0 and approaches 1 at i = a.
    s[i] *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t);
  }
  for (size_t i = 0; i < r; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(r);
    // Walks backwards from the last sample, which gets a gain of 0.
    s[s.size() - 1 - i] *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t);
  }
}

void MixInto(Samples& dst, const Samples& src, size_t at, float gain, bool loop) {
  for (size_t i = 0; i < src.size(); ++i) {
    size_t j = at + i;
    if (j >= dst.size()) {
      if (!loop) break;
      // With loop on, a write past the end wraps around. For example, dst size 100, at 95 and i 10
      // give j = 105, which becomes 5.
      j %= dst.size();
    }
    dst[j] += src[i] * gain;
  }
}

}  // namespace varnok::art
