// The run's sound device and its creation.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/dsound/direct_sound.h"

namespace varnok {

// None until InitSound succeeds; kept until the process ends.
extern std::unique_ptr<DirectSound> SoundDevice;
// The step InitSound or OpenSound is at; their reports show it to tell which step failed.
extern int16_t SRef;

// Creates SoundDevice. When that fails, sound is switched off for this run: silently when another
// program holds the device (the next run tries again), otherwise with a message and switched off
// in the store as well. `hWnd` is not needed on this platform.
void InitSound(int32_t hWnd);

// Back to the state of a fresh process: no device, every sound object unloaded (tests).
void ResetSoundForTest();

}  // namespace varnok
