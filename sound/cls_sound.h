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

// One of the program's sounds as the scenes and the input play it. The program's are clsSound
// objects; tests hand in recorders (HandInSounds).
class SoundObject {
 public:
  virtual ~SoundObject() = default;
  // Plays one copy: dwFlags 0 once, 1 looping. True when a copy was started.
  virtual bool Play(int32_t dwFlags) = 0;
  // Holds the thread, with no messages processed, until the copy started last has finished.
  virtual void WaitForEnd() = 0;
  // Stops every copy.
  virtual void StopBuffer() = 0;
};

class clsSound : public SoundObject {
 public:
  clsSound();
  ~clsSound() override;
  clsSound(const clsSound&) = delete;
  clsSound& operator=(const clsSound&) = delete;

  // Loads InstallPath + strWaveFile + ".wav" into iCount copies. Does nothing while sound is
  // disabled. A missing or broken file is reported and ends the run.
  void OpenSound(const std::string& strWaveFile, int16_t iCount);
  // Nothing plays while sound is disabled or for a sound that was never loaded.
  bool Play(int32_t dwFlags) override;
  void WaitForEnd() override;
  // Does nothing on a sound that was never loaded.
  void StopBuffer() override;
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
  SoundBuffer* playing_ = nullptr;  // the copy started last
};

}  // namespace varnok
