// Sound output through the desktop's audio server, spoken to in its own protocol (PulseAudio, or
// PipeWire's stand-in for it).
//
// The server is given a queue of about four seconds, so that it and this program wake only a
// few times a second to move sound on. A sound that starts or stops is still heard at once: the mix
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
// The sound queued at the server. Should the program hang (a stop is the sound guard's), the
// server plays out what it holds: between two and four seconds.
inline constexpr int kQueueMs = 4000;
// The stream is mono: every sound the program plays is mono and none is panned, so the server's
// spreading it to the device's channels gives the same sound as a stereo mix, at half the bytes.
inline constexpr int kStreamChannels = 1;
// The stream plays 16-bit samples at no more than this rate (a faster device has the server
// convert it), so a block of the server connection's memory pool (64 KiB) holds 680 ms or more.
inline constexpr int kMaxRateHz = 48000;
// How far ahead the server renders the queue for its device; it wakes once per stretch. A rewrite
// reaches the server in blocks of that pool and starts kChangeLeadMs ahead of what is heard; the
// server renders ahead again from there as soon as the first block arrives, so the first block
// must reach beyond what it renders, with time to spare for the next block to follow.
inline constexpr int kServerAheadMs = 500;
inline constexpr int kRewriteSpareMs = 140;
inline constexpr int kPoolBlockBytes = 65472;  // the sound one block of that pool carries
static_assert((kServerAheadMs - kChangeLeadMs + kRewriteSpareMs) * kMaxRateHz / 1000 *
                      kStreamChannels * sizeof(int16_t) <
                  kPoolBlockBytes,
              "a rewrite's first block must reach beyond what the server renders ahead");
// The server asks for more once this much has played: the queue less what it renders ahead, in
// two halves (its request interval and its own reserve).
inline constexpr int kRequestMs = (kQueueMs - kServerAheadMs) / 2;

// Times the queue of any output of this process ran dry (an underrun), since the process began.
uint64_t PulseAudioUnderruns();

}  // namespace varnok
