#include "platform/dsound/sound_buffer.h"

#include "platform/dsound/dsound_flags.h"
#include "platform/errors.h"

namespace varnok {

SoundBuffer::SoundBuffer(std::shared_ptr<Mixer> mixer, SharedSamples data, int32_t volume)
    : mixer_(std::move(mixer)) {
  voice_.data = std::move(data);
  voice_.volume = volume;
  voice_.gain = GainOfVolume(volume);
  mixer_->Add(&voice_);
}

SoundBuffer::~SoundBuffer() {
  mixer_->Remove(&voice_);
}

int32_t SoundBuffer::GetStatus() {
  mixer_->CatchUp();
  return mixer_->Locked([&] { return voice_.playing ? kDsbStatusPlaying : 0; });
}

void SoundBuffer::Play(int32_t, int32_t, int32_t flags) {
  mixer_->CatchUp();
  mixer_->Locked([&] {
    voice_.looping = (flags & kDsbPlayLooping) != 0;
    voice_.playing = true;
  });
}

void SoundBuffer::Stop() {
  mixer_->CatchUp();
  mixer_->Locked([&] { voice_.playing = false; });
}

void SoundBuffer::SetCurrentPosition(int32_t frame) {
  mixer_->CatchUp();
  if (frame < 0 || static_cast<size_t>(frame) > voice_.data->Frames()) {
    RaiseError(kDdErrInvalidParams);
  }
  mixer_->Locked([&] { voice_.position = static_cast<size_t>(frame); });
}

void SoundBuffer::SetVolume(int32_t volume) {
  mixer_->CatchUp();
  if (volume < kDsbVolumeMin || volume > kDsbVolumeMax) RaiseError(kDdErrInvalidParams);
  const float gain = GainOfVolume(volume);
  mixer_->Locked([&] {
    voice_.volume = volume;
    voice_.gain = gain;
  });
}

int32_t SoundBuffer::GetVolume() const {
  return mixer_->Locked([&] { return voice_.volume; });
}

}  // namespace varnok
