// Sound output through the desktop's audio server, spoken to in its own protocol (PulseAudio, or
// PipeWire's stand-in for it).
//
// The server is given a queue of about two seconds, so that it and this program wake only a few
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
inline constexpr int kQueueMs = 2000;
// The server asks for more once this much has played.
inline constexpr int kRequestMs = 500;

// Times the queue of any output of this process ran dry (an underrun), since the process began.
uint64_t PulseAudioUnderruns();

}  // namespace varnok
