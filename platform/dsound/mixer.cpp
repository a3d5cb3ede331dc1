#include "platform/dsound/mixer.h"

#include <algorithm>
#include <cmath>

namespace varnok {

namespace {

// Adds the voice into `out` with its gain and advances it. Returns with the voice stopped when a
// one-shot sound ends inside the block.
void MixVoice(const SampleData& data, VoiceState& v, float* out, size_t frames, int channels) {
  const size_t length = data.Frames();
  // A mono sound on a stereo output goes to both sides at its own level.
  const bool spread = data.channels == 1 && channels == 2;
  const float* src = data.samples.data();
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

// Moves a voice on as MixVoice would, without the sound.
void AdvanceVoice(size_t length, VoiceState& v, uint64_t frames) {
  if (!v.playing || frames == 0) return;
  if (v.position >= length) v.position = 0;
  if (v.looping) {
    v.position = static_cast<size_t>((v.position + frames) % length);
  } else if (v.position + frames >= length) {
    v.playing = false;
    v.position = 0;
  } else {
    v.position += static_cast<size_t>(frames);
  }
}

// A sound without frames has nothing to play: it stops wherever it is asked to play.
bool Silent(const SampleData& data, VoiceState& v) {
  if (data.Frames() != 0) return false;
  v.playing = false;
  v.position = 0;
  return true;
}

}  // namespace

uint64_t Mixer::Render(float* out, size_t frames) {
  const int channels = format_.channels;
  std::fill(out, out + frames * channels, 0.0f);
  std::lock_guard<std::mutex> lock(mutex_);
  if (stale_) {
    for (Voice* v : voices_) v->rendered = v->now;
    renderedFrame_ = nowFrame_;
    stale_ = false;
  }
  const uint64_t start = renderedFrame_;
  for (Voice* v : voices_) {
    if (!v->rendered.playing || Silent(*v->data, v->rendered)) continue;
    MixVoice(*v->data, v->rendered, out, frames, channels);
  }
  renderedFrame_ += frames;
  return start;
}

void Mixer::Skip(size_t frames) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (stale_) {
    for (Voice* v : voices_) v->rendered = v->now;
    renderedFrame_ = nowFrame_;
    stale_ = false;
  }
  for (Voice* v : voices_) {
    if (!v->rendered.playing || Silent(*v->data, v->rendered)) continue;
    AdvanceVoice(v->data->Frames(), v->rendered, frames);
  }
  renderedFrame_ += frames;
}

void Mixer::Bring(uint64_t at) {
  at = std::clamp(at, nowFrame_, renderedFrame_);
  if (at == nowFrame_) return;
  for (Voice* v : voices_) {
    if (!v->now.playing || Silent(*v->data, v->now)) continue;
    AdvanceVoice(v->data->Frames(), v->now, at - nowFrame_);
  }
  nowFrame_ = at;
}

void Mixer::Add(Voice* voice) {
  std::lock_guard<std::mutex> lock(mutex_);
  voice->rendered = voice->now;
  voices_.push_back(voice);
}

void Mixer::Remove(Voice* voice) {
  std::lock_guard<std::mutex> lock(mutex_);
  voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end());
}

void Mixer::SetHooks(Hooks hooks) {
  hooks_ = std::move(hooks);
}

uint64_t Mixer::RenderedFrames() {
  std::lock_guard<std::mutex> lock(mutex_);
  return renderedFrame_;
}

uint64_t Mixer::NextRenderStart() {
  std::lock_guard<std::mutex> lock(mutex_);
  return stale_ ? nowFrame_ : renderedFrame_;
}

uint64_t Mixer::ChangePoint() {
  if (hooks_.changePoint) return hooks_.changePoint();
  return RenderedFrames();
}

void Mixer::Changed() {
  if (hooks_.changed) hooks_.changed();
}

float GainOfVolume(int32_t volume) {
  return static_cast<float>(std::pow(10.0, volume / 2000.0));
}

void ConvertToS16(const float* in, int16_t* out, size_t samples) {
  // Every sample the output plays passes here, so it calls no library function (fmin, fmax and
  // lrint cost four times the mixing itself).
  for (size_t i = 0; i < samples; ++i) {
    // A NaN fails the first test and goes to full scale: converting a NaN to an integer is
    // undefined.
    float v = in[i] * 32767.0f;
    v = v < 32767.0f ? v : 32767.0f;
    v = v > -32767.0f ? v : -32767.0f;
    // Adding and taking away 1.5 * 2^23 leaves the nearest integer, halves to even, as lrint.
    v = (v + 12582912.0f) - 12582912.0f;
    out[i] = static_cast<int16_t>(v);
  }
}

}  // namespace varnok
