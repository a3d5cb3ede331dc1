// One wave file loaded into several copies of a sound buffer, so that the sound can overlap
// itself. Every play sounds at the run-wide BackgroundVolume.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dsound/dsound_flags.h"

namespace varnok {

class SoundBuffer;

class clsSound {
 public:
  clsSound();
  ~clsSound();
  clsSound(const clsSound&) = delete;
  clsSound& operator=(const clsSound&) = delete;

  // Loads InstallPath + strWaveFile + ".wav" into iCount copies. Does nothing while sound is
  // disabled. A missing or broken file is reported and ends the run.
  void OpenSound(const std::string& strWaveFile, int16_t iCount);
  // Plays one copy: dwFlags 0 once, 1 looping. SoundHold 1 presents the frame, then waits until
  // the sound has finished.
  void Play(int32_t dwFlags, int16_t SoundHold = 0);
  // Stops every copy. Does nothing on a sound that was never loaded.
  void StopBuffer();
  // Back to the state of a new object (tests).
  void Reset();

  int16_t CopyCount() const { return copyCount_; }
  int16_t CurrentCopy() const { return currentCopy_; }
  SoundBuffer* Copy(int i) const;

 private:
  SoundBuffer* NextBuffer();

  std::vector<std::shared_ptr<SoundBuffer>> buffers_;
  int16_t copyCount_ = 0;
  int16_t currentCopy_ = 0;
};

}  // namespace varnok
