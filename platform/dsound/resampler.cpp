#include "platform/dsound/resampler.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace varnok {

namespace {

// The filter's ringing and the sum of two channels can go beyond the largest float of a sample
// near it; such a sum is held at the largest float instead of becoming an infinity.
float ToFiniteFloat(double v) {
  constexpr double kMax = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(v, -kMax, kMax));
}

constexpr int kZeroCrossings = 16;  // filter half-width, in zero crossings of the sinc
constexpr int kTableSteps = 512;    // kernel samples per zero crossing
constexpr double kPi = 3.14159265358979323846;

// Blackman-windowed sinc over [0, kZeroCrossings], tabulated once; the kernel is symmetric.
const std::vector<float>& KernelTable() {
  static const std::vector<float> table = [] {
    std::vector<float> t(kZeroCrossings * kTableSteps + 2);
    for (size_t i = 0; i < t.size(); ++i) {
      const double x = static_cast<double>(i) / kTableSteps;
      if (x >= kZeroCrossings) {
        t[i] = 0.0f;
        continue;
      }
      const double sinc = x == 0.0 ? 1.0 : std::sin(kPi * x) / (kPi * x);
      const double w = x / kZeroCrossings;  // 0 at the centre, 1 at the edge
      const double blackman = 0.42 + 0.5 * std::cos(kPi * w) + 0.08 * std::cos(2 * kPi * w);
      t[i] = static_cast<float>(sinc * blackman);
    }
    return t;
  }();
  return table;
}

float Kernel(double x) {
  x = std::fabs(x);
  if (x >= kZeroCrossings) return 0.0f;
  const double pos = x * kTableSteps;
  const auto i = static_cast<size_t>(pos);
  const float frac = static_cast<float>(pos - static_cast<double>(i));
  const auto& t = KernelTable();
  return t[i] + (t[i + 1] - t[i]) * frac;
}

}  // namespace

std::vector<float> Resample(const std::vector<float>& in, int channels, int inRate, int outRate) {
  if (inRate == outRate || in.empty() || channels <= 0) return in;
  const size_t inFrames = in.size() / channels;
  const double step = static_cast<double>(inRate) / outRate;  // input frames per output frame
  // Downsampling narrows the pass band to the new Nyquist frequency and widens the filter.
  const double scale = std::min(1.0, static_cast<double>(outRate) / inRate);
  const double halfWidth = kZeroCrossings / scale;
  const auto outFrames =
      static_cast<size_t>(std::ceil(static_cast<double>(inFrames) * outRate / inRate));
  std::vector<float> out(outFrames * channels, 0.0f);
  std::vector<double> acc(channels);
  for (size_t o = 0; o < outFrames; ++o) {
    const double centre = static_cast<double>(o) * step;
    const auto first = static_cast<int64_t>(std::ceil(centre - halfWidth));
    const auto last = static_cast<int64_t>(std::floor(centre + halfWidth));
    std::fill(acc.begin(), acc.end(), 0.0);
    for (int64_t i = std::max<int64_t>(first, 0);
         i <= std::min<int64_t>(last, static_cast<int64_t>(inFrames) - 1); ++i) {
      const double k = scale * Kernel((centre - static_cast<double>(i)) * scale);
      const float* frame = &in[static_cast<size_t>(i) * channels];
      for (int c = 0; c < channels; ++c) acc[c] += k * frame[c];
    }
    for (int c = 0; c < channels; ++c) out[o * channels + c] = ToFiniteFloat(acc[c]);
  }
  return out;
}

std::vector<float> ConvertChannels(const std::vector<float>& in, int inChannels, int outChannels) {
  if (inChannels == outChannels) return in;
  const size_t frames = in.size() / inChannels;
  std::vector<float> out(frames * outChannels);
  for (size_t f = 0; f < frames; ++f) {
    if (inChannels == 1) {
      for (int c = 0; c < outChannels; ++c) out[f * outChannels + c] = in[f];
    } else {
      double sum = 0.0;
      for (int c = 0; c < inChannels; ++c) sum += in[f * inChannels + c];
      out[f] = ToFiniteFloat(sum / inChannels);
    }
  }
  return out;
}

}  // namespace varnok
