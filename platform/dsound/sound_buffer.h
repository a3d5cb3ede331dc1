// A sound buffer: one playable copy of a loaded sound, with its own position, loop flag and
// volume. Duplicates share the decoded samples of the original.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/dsound/mixer.h"

namespace varnok {

class SoundBuffer {
 public:
  SoundBuffer(std::shared_ptr<Mixer> mixer, SharedSamples data, int32_t volume = 0);
  ~SoundBuffer();
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;

  // kDsbStatusPlaying while it sounds. Buffers live in ordinary memory and are never lost, so
  // kDsbStatusBufferLost stays clear.
  int32_t GetStatus();
  // Starts (or, when already playing, continues) from the current position; `flags`
  // kDsbPlayLooping repeats the sound until it is stopped. The first two arguments are unused.
  void Play(int32_t reserved, int32_t priority, int32_t flags);
  // Stops where it is; a later Play continues from there.
  void Stop();
  // The frame of the sound that plays next, as a change made now would find it.
  int32_t GetCurrentPosition();
  // Moves to a frame of the sound; raises DSERR_INVALIDPARAM beyond its end.
  void SetCurrentPosition(int32_t frame);
  // Hundredths of a decibel, -10000..0; takes effect at once. Raises DSERR_INVALIDPARAM outside.
  void SetVolume(int32_t volume);
  int32_t GetVolume() const;
  // Nothing to restore: see GetStatus.
  void Restore() {}

  const SharedSamples& Samples() const { return voice_.data; }
  const std::shared_ptr<Mixer>& MixerOf() const { return mixer_; }

 private:
  std::shared_ptr<Mixer> mixer_;
  Voice voice_;
};

}  // namespace varnok
