// The mixer under every sound buffer of a device: adds the playing buffers into blocks of output
// frames. It knows nothing of devices, so tests and benchmarks can render it directly.
//
// An output may render well ahead of what is heard, so that it wakes rarely. Every voice is
// therefore kept twice: as the program sees it, at the frame where a change made now is heard
// first (the change point), and as the renderer left it, at the end of what has been rendered.
// A change sets the program's copy and has the renderer go back to the change point and render
// again from there; the output then overwrites what it had queued beyond that point. Both copies
// follow the same rules, so without changes they stay in step.
//
// The output renders on its own thread while the program starts and stops buffers on the
// user-interface thread; one short lock covers both. A render holds it only while it adds up one
// block, never while the output waits for the device.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <type_traits>
#include <vector>

#include "platform/dsound/output_format.h"

namespace varnok {

// Where a voice is and how it plays.
struct VoiceState {
  size_t position = 0;  // next frame to play
  bool playing = false;
  bool looping = false;
  int32_t volume = 0;  // hundredths of a decibel
  float gain = 1.0f;   // amplitude factor of `volume`
};

// One sound buffer's voice. Fields are read and written under the mixer's lock; `data` never
// changes once the voice is added.
struct Voice {
  SharedSamples data;
  VoiceState now;       // the program's view, at the mixer's change point
  VoiceState rendered;  // the renderer's, at the end of what has been rendered
};

class Mixer {
 public:
  explicit Mixer(OutputFormat format) : format_(format) {}
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  const OutputFormat& Format() const { return format_; }

  // Writes `frames` frames (interleaved, Format().channels per frame) of the sum of every playing
  // voice into `out` and moves those voices on. A voice that reaches its end loops, or stops
  // and goes back to its start so that the next play begins from the beginning. Returns the
  // frame (counted from the first render) at which the block starts: the end of the previous
  // block, or an earlier frame when a change has made the frames from there on out of date.
  uint64_t Render(float* out, size_t frames);

  // Moves the renderer's voices on by `frames` without producing sound (for an output that has
  // lost its device and lets sounds run their course silently).
  void Skip(size_t frames);

  void Add(Voice* voice);
  void Remove(Voice* voice);

  // Runs `fn` on the program's view of the voices, under the lock. `changes` tells whether `fn`
  // changes a voice, so that what was rendered beyond the change point is rendered again.
  template <typename F>
  auto Update(bool changes, F&& fn) {
    if (hooks_.catchUp) hooks_.catchUp();
    const uint64_t at = ChangePoint();
    std::unique_lock<std::mutex> lock(mutex_);
    Bring(at);
    if (changes) stale_ = true;
    if constexpr (std::is_void_v<decltype(fn())>) {
      fn();
      lock.unlock();
      if (changes) Changed();
    } else {
      auto result = fn();
      lock.unlock();
      if (changes) Changed();
      return result;
    }
  }

  // Hooks of the output, all called on the program's thread without the mixer's lock held.
  struct Hooks {
    // Brings the mix up to date before the program changes or reads a voice (an output that
    // follows the program's clock instead of a device).
    std::function<void()> catchUp;
    // The frame from which a change made now can still be heard; by default the end of what
    // has been rendered.
    std::function<uint64_t()> changePoint;
    // A voice has changed: render again from the change point soon.
    std::function<void()> changed;
  };
  void SetHooks(Hooks hooks);

  // Frames rendered so far, counted as Render counts them.
  uint64_t RenderedFrames();
  // The frame at which the next Render starts.
  uint64_t NextRenderStart();

 private:
  uint64_t ChangePoint();
  void Changed();
  // Moves the program's view on to frame `at` (kept within what has been rendered).
  void Bring(uint64_t at);

  OutputFormat format_;
  std::mutex mutex_;
  std::vector<Voice*> voices_;
  uint64_t nowFrame_ = 0;       // frame of the program's view
  uint64_t renderedFrame_ = 0;  // end of what has been rendered
  bool stale_ = false;          // the renderer must start again from nowFrame_
  Hooks hooks_;                 // set and used on the program's thread only
};

// Amplitude factor of a volume in hundredths of a decibel: -2000 is 1/10, -4000 is 1/100.
float GainOfVolume(int32_t volume);

// Float frames to signed 16-bit samples, clipped at full scale.
void ConvertToS16(const float* in, int16_t* out, size_t samples);

}  // namespace varnok
