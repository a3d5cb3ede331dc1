// Sound output on Windows: the mixer of a sound device feeds one DirectSound streaming buffer.
//
// A thread of the output keeps kLeadMs of mixed sound written ahead of the write cursor, so
// a sound that starts or stops is heard within that time (plus the system's own latency) without
// rewriting anything already written.
#pragma once

#include <cstdint>

namespace varnok {

inline constexpr int kDirectSoundRateHz = 44100;
// Every sound of the program is mono and unpanned: one channel is the whole mix.
inline constexpr int kDirectSoundChannels = 1;
// What is written ahead of the play position, and how often the thread looks.
inline constexpr int kLeadMs = 80;
inline constexpr int kFeedIntervalMs = 10;
// Written when the buffer starts playing; the device starts long before its first sound.
inline constexpr int kStartMs = 150;
// The looping buffer: room for the lead and for the thread being held up a while.
inline constexpr int kBufferMs = 500;

// Makes every sound device created from now on play through DirectSound.
void InstallDirectSoundOutput();

// Times the buffer played past what had been written (an underrun), since the process began.
uint64_t DirectSoundUnderruns();
// Passes of the outputs' threads, since the process began.
uint64_t DirectSoundFeedPasses();
// DirectSound devices the outputs have opened and not yet closed.
int DirectSoundDevicesOpen();

// Stops every output: its thread has ended and its buffer and device are released when this
// returns. The process calls it before it ends, so that no thread of its own is mixing or
// inside the sound system while the process is taken down.
void StopDirectSoundOutput();

}  // namespace varnok
