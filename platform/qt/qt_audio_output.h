// Sound output through the desktop's audio server (Qt Multimedia; PulseAudio on Debian).
#pragma once

#include <memory>

#include "platform/dsound/audio_output.h"

namespace varnok {

// Makes every sound device created from now on play through the desktop's audio server.
void InstallQtAudioOutput();

// How much sound is queued ahead of the device: the delay between a play and its sound, and the
// margin against dropouts when the mixing thread is held up.
inline constexpr int kAudioQueueMs = 40;

}  // namespace varnok
