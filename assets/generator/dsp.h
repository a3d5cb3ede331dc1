// Sound building blocks: noise, filters, envelopes and level control. Loops are made periodic by
// construction: their noise is a circular buffer and every filter runs over the loop several
// times, keeping only the last pass, so the filter state at the end equals that at the start.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace varnok::art {

using Samples = std::vector<float>;

Samples WhiteNoise(size_t count, uint32_t seed);

// Topology-preserving state-variable filter; stable while its cutoff moves.
class Svf {
 public:
  void Set(float cutoffHz, float q, float sampleRate);
  // Processes one sample; afterwards low(), band() and high() hold the three outputs.
  void Tick(float in);
  float low() const { return low_; }
  float band() const { return band_; }
  float high() const { return high_; }

 private:
  float g_ = 0, k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0;
  float low_ = 0, band_ = 0, high_ = 0;
};

enum class FilterKind { Low, Band, High };

// Filters `in` with a cutoff that may change per sample: cutoff(i) in Hz. For loops pass
// `loop` = true: the buffer is treated as circular and the result joins end to start.
Samples Filter(const Samples& in, FilterKind kind, const std::function<float(size_t)>& cutoff,
               float q, bool loop);
Samples Filter(const Samples& in, FilterKind kind, float cutoff, float q, bool loop);

// A one-pole low-pass run over a circular buffer (for slow random envelopes).
Samples Smooth(const Samples& in, float cutoffHz, bool loop);

// Resonant body: a sum of decaying sine partials (frequency Hz, amplitude, decay time s).
struct Partial {
  float freq, amp, decay;
};
Samples Ring(const std::vector<Partial>& partials, size_t length, float phaseSeed = 0);

// A smooth random curve in [-1, 1] that repeats exactly over `length` samples: a sum of sine
// waves with whole numbers of cycles (1 .. harmonics) per loop, the higher ones weaker.
Samples LoopCurve(size_t length, int harmonics, uint32_t seed);

// Additive voice: harmonics of a moving fundamental f0(i) whose amplitudes follow
// spectrum(i, frequency) (both per sample). Used for animal calls.
Samples Voice(size_t length, const std::function<float(size_t)>& f0,
              const std::function<float(size_t, float)>& spectrum, int maxHarmonics);

// Envelope of a call over its length (u from 0 to 1): quick rise, held, smooth fall to zero.
float SmoothEnv(float u, float rise = 0.08f, float fall = 0.3f);

// Gain of a formant (a resonance peak) at `freq`.
float Formant(float freq, float centre, float width);

float Peak(const Samples& s);
float Rms(const Samples& s);
float DbToGain(float db);

void RemoveDc(Samples& s);
void ScaleToPeak(Samples& s, float peakDb);
void ScaleToRms(Samples& s, float rmsDb);
// Fades a one-shot in over `attack` seconds and out over `release` seconds, so it starts and
// ends at silence.
void FadeEdges(Samples& s, float attack, float release);
// Adds `src` into `dst` at `at` (wrapping around the end when `loop` is true).
void MixInto(Samples& dst, const Samples& src, size_t at, float gain, bool loop);

inline size_t Seconds(float s) {
  return static_cast<size_t>(s * 44100.0f + 0.5f);
}

}  // namespace varnok::art
