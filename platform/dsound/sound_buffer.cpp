/*
 * SoundBuffer puts its own Voice into a shared Mixer when it is built and takes it out when it is
 * destroyed. Every read or write of that voice goes through Mixer::Update: the first argument is
 * true for each call that changes the voice and false for each call that only reads it. Bad
 * arguments are rejected before the mixer is touched.
 */
#include "platform/dsound/sound_buffer.h"

#include "platform/dsound/dsound_flags.h"
#include "platform/errors.h"

namespace varnok {

SoundBuffer::SoundBuffer(std::shared_ptr<Mixer> mixer, SharedSamples data, int32_t volume)
    : mixer_(std::move(mixer)) {
  voice_.data = std::move(data);
  voice_.now.volume = volume;
  voice_.now.gain = GainOfVolume(volume);
  // The mixer keeps the address of a member, so the buffer is not copyable, and the destructor
  // removes the voice before that address goes away.
  mixer_->Add(&voice_);
}

SoundBuffer::~SoundBuffer() {
  mixer_->Remove(&voice_);
}

int32_t SoundBuffer::GetStatus() {
  return mixer_->Update(false, [&] { return voice_.now.playing ? kDsbStatusPlaying : 0; });
}

void SoundBuffer::Play(int32_t, int32_t, int32_t flags) {
  mixer_->Update(true, [&] {
    voice_.now.looping = (flags & kDsbPlayLooping) != 0;
    voice_.now.playing = true;
  });
}

void SoundBuffer::Stop() {
  mixer_->Update(true, [&] { voice_.now.playing = false; });
}

int32_t SoundBuffer::GetCurrentPosition() {
  return mixer_->Update(false, [&] { return static_cast<int32_t>(voice_.now.position); });
}

void SoundBuffer::SetCurrentPosition(int32_t frame) {
  // A frame equal to Frames() is accepted, since it is the end of the sound: with 100 frames, 100
  // passes and 101 raises.
  if (frame < 0 || static_cast<size_t>(frame) > voice_.data->Frames()) {
    RaiseError(kDdErrInvalidParams);
  }
  mixer_->Update(true, [&] { voice_.now.position = static_cast<size_t>(frame); });
}

void SoundBuffer::SetVolume(int32_t volume) {
  if (volume < kDsbVolumeMin || volume > kDsbVolumeMax) RaiseError(kDdErrInvalidParams);
  // The range check guarantees the volume is -10000..0 here; for example, -600 gives a gain of
  // about 0.501.
  const float gain = GainOfVolume(volume);
  mixer_->Update(true, [&] {
    voice_.now.volume = volume;
    voice_.now.gain = gain;
  });
}

int32_t SoundBuffer::GetVolume() const {
  return mixer_->Update(false, [&] { return voice_.now.volume; });
}

}  // namespace varnok
