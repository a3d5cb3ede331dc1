#include "platform/dsound/mixer.h"

#include <algorithm>
#include <cmath>

namespace varnok {

namespace {

// Adds the voice into `out` with its gain and advances it. Returns with the voice stopped when a
// one-shot sound ends inside the block.
void MixVoice(Voice& v, float* out, size_t frames, int channels) {
  const size_t length = v.data->Frames();
  // A mono sound on a stereo output goes to both sides at its own level.
  const bool spread = v.data->channels == 1 && channels == 2;
  if (length == 0) {
    v.playing = false;
    v.position = 0;
    return;
  }
  const float* src = v.data->samples.data();
  const float gain = v.gain;
  while (frames > 0) {
    if (v.position >= length) v.position = 0;
    const size_t n = std::min(frames, length - v.position);
    if (spread) {
      const float* s = src + v.position;
      for (size_t i = 0; i < n; ++i) {
        const float x = s[i] * gain;
        out[2 * i] += x;
        out[2 * i + 1] += x;
      }
    } else {
      const float* s = src + v.position * channels;
      for (size_t i = 0; i < n * channels; ++i) out[i] += s[i] * gain;
    }
    out += n * channels;
    frames -= n;
    v.position += n;
    if (v.position == length) {
      v.position = 0;
      if (!v.looping) {
        v.playing = false;
        return;
      }
    }
  }
}

}  // namespace

void Mixer::Render(float* out, size_t frames) {
  const int channels = format_.channels;
  std::fill(out, out + frames * channels, 0.0f);
  std::lock_guard<std::mutex> lock(mutex_);
  for (Voice* v : voices_) {
    if (v->playing) MixVoice(*v, out, frames, channels);
  }
}

void Mixer::Add(Voice* voice) {
  std::lock_guard<std::mutex> lock(mutex_);
  voices_.push_back(voice);
}

void Mixer::Remove(Voice* voice) {
  std::lock_guard<std::mutex> lock(mutex_);
  voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end());
}

float GainOfVolume(int32_t volume) {
  return static_cast<float>(std::pow(10.0, volume / 2000.0));
}

void ConvertToS16(const float* in, int16_t* out, size_t samples) {
  for (size_t i = 0; i < samples; ++i) {
    // fmin/fmax, unlike std::clamp, never pass a NaN on to the undefined float-to-int conversion.
    const float v = std::fmax(-1.0f, std::fmin(in[i], 1.0f)) * 32767.0f;
    out[i] = static_cast<int16_t>(std::lrint(v));
  }
}

}  // namespace varnok
