// Sound output through the desktop's audio server, spoken to in its own protocol (PulseAudio, or
// PipeWire's stand-in for it).
//
// The server is given a queue of a second and a half, so that it and this program wake only a few
// times a second to move sound on. A sound that starts or stops is still heard at once: the mix
// is rendered again from a moment just ahead of what is being heard, and the queued sound from
// there on is overwritten.
#pragma once

#include <cstdint>

namespace varnok {

// Makes every sound device created from now on play through the desktop's audio server.
void InstallPulseAudioOutput();

// How far ahead of what is heard a change to the mix is written: the server must receive the
// new sound before it is due.
inline constexpr int kChangeLeadMs = 40;
// The sound queued at the server; this much keeps playing should the program freeze.
inline constexpr int kQueueMs = 1500;
// The server asks for more once this much has played. What the server does not keep in its own
// queue it renders ahead for the device (kQueueMs - 2 * kRequestMs): no more than the first block
// of a rewrite holds, so that the server never runs short while the rest of a rewrite arrives.
inline constexpr int kRequestMs = 600;

// Times the queue of any output of this process ran dry (an underrun), since the process began.
uint64_t PulseAudioUnderruns();

}  // namespace varnok
