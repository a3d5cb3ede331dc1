// The mixer under every sound buffer of a device: adds the playing buffers into blocks of output
// frames. It knows nothing of devices, so tests and benchmarks can render it directly.
//
// The output backend renders from its own thread while the program starts and stops buffers from
// the user-interface thread; one short lock covers both. A render holds it only while it adds up
// one block, never while the backend waits for the device.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/dsound/output_format.h"

namespace varnok {

// The playing state of one sound buffer. Fields are read and written under the mixer's lock.
struct Voice {
  SharedSamples data;
  size_t position = 0;  // next frame to play
  bool playing = false;
  bool looping = false;
  int32_t volume = 0;  // hundredths of a decibel
  float gain = 1.0f;   // amplitude factor of `volume`
};

class Mixer {
 public:
  explicit Mixer(OutputFormat format) : format_(format) {}
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  const OutputFormat& Format() const { return format_; }

  // Writes `frames` frames (interleaved, Format().channels per frame) of the sum of every playing
  // voice into `out` and moves those voices on. A voice that reaches its end loops, or stops
  // and goes back to its start so that the next play begins from the beginning.
  void Render(float* out, size_t frames);

  void Add(Voice* voice);
  void Remove(Voice* voice);

  // Runs `fn` under the lock (for reading or changing voices).
  template <typename F>
  auto Locked(F&& fn) {
    std::lock_guard<std::mutex> lock(mutex_);
    return fn();
  }

  // A backend that follows the program's clock instead of a device brings the mix up to date here
  // before the program changes or reads a voice. Called on the program's thread only.
  void SetCatchUp(std::function<void()> fn) { catchUp_ = std::move(fn); }
  void CatchUp() {
    if (catchUp_) catchUp_();
  }

 private:
  OutputFormat format_;
  std::mutex mutex_;
  std::vector<Voice*> voices_;
  std::function<void()> catchUp_;
};

// Amplitude factor of a volume in hundredths of a decibel: -2000 is 1/10, -4000 is 1/100.
float GainOfVolume(int32_t volume);

// Float frames to signed 16-bit samples, clipped at full scale.
void ConvertToS16(const float* in, int16_t* out, size_t samples);

}  // namespace varnok
