// The sound device: it creates sound buffers from wave files and plays them through an output
// (the desktop's audio server in the program).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/dsound/audio_output.h"
#include "platform/dsound/dsound_flags.h"
#include "platform/dsound/sound_buffer.h"

namespace varnok {

class DirectSound {
 public:
  DirectSound(std::unique_ptr<AudioOutput> output, const OutputFormat& format);
  ~DirectSound();
  DirectSound(const DirectSound&) = delete;
  DirectSound& operator=(const DirectSound&) = delete;

  // Accepts the four levels of the original interface (1..4); on a desktop audio server they all
  // share the device. The window is not needed. Raises DSERR_INVALIDPARAM for other levels.
  void SetCooperativeLevel(int32_t hWnd, int32_t level);

  // `path` names the file as the install folder does (backslashes, any letter case). A missing
  // file raises 53; other failures as LoadWaveFile.
  std::shared_ptr<SoundBuffer> CreateSoundBufferFromFile(const std::string& path);
  // A new buffer sharing the samples (and taking the volume) of `original`, stopped at its start.
  std::shared_ptr<SoundBuffer> DuplicateSoundBuffer(const SoundBuffer& original);

  const std::shared_ptr<Mixer>& GetMixer() const { return mixer_; }
  AudioOutput& Output() { return *output_; }

 private:
  std::shared_ptr<Mixer> mixer_;
  std::unique_ptr<AudioOutput> output_;  // after mixer_: stops before the mixer goes
};

// Creates the device on the default output. Raises DSERR_NODRIVER or DSERR_ALLOCATED.
std::unique_ptr<DirectSound> DirectSoundCreate();

// For tests: the next call of the device operation `op` ("SetCooperativeLevel",
// "DuplicateSoundBuffer") raises `number`, as a failing driver would.
void FailNextSoundCall(const std::string& op, int32_t number);

}  // namespace varnok
