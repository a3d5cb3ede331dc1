// A run's sound set-up in virtual time: the ten wave files in a folder of their own, a device
// whose output follows the virtual clock and keeps what it rendered, recorded boxes and writes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dsound/clocked_output.h"
#include "platform/dsound/tests/test_waves.h"
#include "platform/testing/fake_platform.h"
#include "sound/cls_sound.h"

namespace varnok::testing {

// What the end of a run did to the saver window, which the fixture registers as its closer.
struct SceneCalls {
  int unloadSaverWindow = 0;
};
SceneCalls& Scenes();

// One play of a sound as the output should contain it.
struct Sounding {
  const clsSound* sound;
  double startMs;
  double stopMs;  // when it was cut off; past its end for a play that runs out
  double gain;
  size_t offsetFrames = 0;  // where in the sound it starts
};

class SoundTest : public ::testing::Test {
 protected:
  SoundTest();
  ~SoundTest() override;

  // Writes the ten sounds (short noise, a different one each) into the install folder.
  void WriteSounds();
  // Back to a fresh process with the same install folder and store.
  void NewRun();
  // Advances virtual time to `ms` after the start and brings the output up to it.
  void RunUntil(double ms);
  // Largest difference between what was rendered in [fromMs, toMs) and the sum of `plays`.
  double Deviation(double fromMs, double toMs, const std::vector<Sounding>& plays) const;
  bool Sounds(const clsSound& s) const;

  FakePlatform fp;
  TempDir dir;
  ClockedOutput* output = nullptr;  // of the last device created
  int devicesCreated = 0;
  int32_t openResult = 0;  // what the next device's output reports
};

}  // namespace varnok::testing
