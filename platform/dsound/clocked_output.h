// An output without a device: it moves every sound on in step with the program's clock
// (timeGetTime), so sounds end when they would have ended, in a test's virtual time as well.
// It renders whenever the program touches a buffer, and can keep what it rendered.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/dsound/audio_output.h"

namespace varnok {

class ClockedOutput : public AudioOutput {
 public:
  // `openResult` is what Open reports, so that a test can stand for a missing or busy device.
  explicit ClockedOutput(OutputFormat format = {}, int32_t openResult = 0)
      : format_(format), openResult_(openResult) {}
  ~ClockedOutput() override;

  int32_t Open(OutputFormat& format) override;
  void Start(std::shared_ptr<Mixer> mixer) override;

  // Renders up to the current time.
  void CatchUp();

  // Keeps rendered frames in `kept` while true.
  bool keep = false;
  std::vector<float> kept;
  uint64_t FramesRendered() const { return rendered_; }

 private:
  OutputFormat format_;
  int32_t openResult_;
  std::shared_ptr<Mixer> mixer_;
  uint32_t lastMs_ = 0;
  uint64_t elapsedMs_ = 0;
  uint64_t rendered_ = 0;
  std::vector<float> scratch_;
};

}  // namespace varnok
