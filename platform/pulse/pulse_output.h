// Sound output through the desktop's audio server, spoken to in its own protocol (PulseAudio, or
// PipeWire's stand-in for it).
//
// The server holds less than half a second of the program's sound, so that a program that stops
// (SIGSTOP, as a screensaver manager stops a saver while the screen is off) falls silent within
// that time with nothing watching it. A sound that starts or stops is still heard at once: the
// mix is rendered again from a moment just ahead of what is being heard, and the queued sound
// from there on is overwritten.
#pragma once

#include <cstdint>

namespace varnok {

// Makes every sound device created from now on play through the desktop's audio server.
void InstallPulseAudioOutput();

// How far ahead of what is heard a change to the mix is written: the server must receive the
// new sound before it is due.
inline constexpr int kChangeLeadMs = 40;
// The stream is mono: every sound the program plays is mono and none is panned, so the server's
// spreading it to the device's channels gives the same sound as a stereo mix, at half the bytes.
inline constexpr int kStreamChannels = 1;
// The stream plays 16-bit samples at no more than this rate (a faster device has the server
// convert it), so a block of the server connection's memory pool (64 KiB) holds 680 ms or more.
inline constexpr int kMaxRateHz = 48000;
// How far ahead the server renders the stream for its device. It wakes once per stretch, and so
// does this program, to top the queue up by as much, so that this sets how often sound costs a
// wake-up. A rewrite reaches the server in blocks of that pool and starts kChangeLeadMs ahead of
// what is heard; the server renders ahead again from there as soon as the first block arrives, so
// the first block must reach beyond what it renders, with time to spare for the next block.
inline constexpr int kServerAheadMs = 175;
inline constexpr int kRewriteSpareMs = 140;
inline constexpr int kPoolBlockBytes = 65472;  // the sound one block of that pool carries
static_assert((kServerAheadMs - kChangeLeadMs + kRewriteSpareMs) * kMaxRateHz / 1000 *
                      kStreamChannels * sizeof(int16_t) <
                  kPoolBlockBytes,
              "a rewrite's first block must reach beyond what the server renders ahead");
// The server asks for more once this much is missing from the queue; it looks only when it
// renders, so it asks once per stretch anyway. Small, as the server keeps two of these beyond
// what it renders ahead in the queue, and the queue is what a stopped program still plays.
inline constexpr int kRequestMs = 25;
// The sound queued at the server beyond what it has rendered: from one stretch to the next the
// program has a stretch's time to top it up before the server runs short.
inline constexpr int kQueueMs = kServerAheadMs + 2 * kRequestMs;
// What a stopped program still plays, at most: its queue and what the server has rendered.
inline constexpr int kPlayedAfterStopMs = kQueueMs + kServerAheadMs;
static_assert(kPlayedAfterStopMs <= 400, "a stopped program must fall silent within 0.5 s");

// Times the queue of any output of this process ran dry (an underrun), since the process began.
uint64_t PulseAudioUnderruns();

}  // namespace varnok
