// Where a sound device's mix goes. The program installs the desktop's audio server
// (platform/pulse); without that, a device plays through a ClockedOutput.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/dsound/mixer.h"

namespace varnok {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Opens the output device and sets `format` to what it plays. Returns 0, DSERR_NODRIVER when
  // there is no device, or DSERR_ALLOCATED when the device exists but cannot be opened.
  virtual int32_t Open(OutputFormat& format) = 0;
  // Plays what `mixer` renders from now until the output is destroyed. Mixing must never wait
  // for the program's thread, and the program's thread never waits for the device. An output
  // that renders ahead of what is heard sets the mixer's hooks (Mixer::Hooks), so that a change
  // is heard soon all the same.
  virtual void Start(std::shared_ptr<Mixer> mixer) = 0;
};

using AudioOutputFactory = std::function<std::unique_ptr<AudioOutput>()>;

// Chooses the output of devices created from now on; an empty factory restores the default.
void SetAudioOutputFactory(AudioOutputFactory factory);
std::unique_ptr<AudioOutput> MakeAudioOutput();

}  // namespace varnok
