/*
 * Start gives the mixer a catch-up hook, and each catch-up renders, in blocks of at most 4096
 * frames, the frames that the clock time elapsed since Start calls for, copying them into kept
 * while keep is set.
 */
#include "platform/dsound/clocked_output.h"

#include <algorithm>

#include "platform/system_calls.h"

namespace varnok {

int32_t ClockedOutput::Open(OutputFormat& format) {
  if (openResult_ == 0) format = format_;
  return openResult_;
}

ClockedOutput::~ClockedOutput() {
  // Buffers may outlive their device; their mixer must not call back into a destroyed output.
  if (mixer_) mixer_->SetHooks({});
}

void ClockedOutput::Start(std::shared_ptr<Mixer> mixer) {
  mixer_ = std::move(mixer);
  // Elapsed time counts from Start, so frames before it are never due.
  lastMs_ = timeGetTime();
  Mixer::Hooks hooks;
  hooks.catchUp = [this] { CatchUp(); };
  mixer_->SetHooks(std::move(hooks));
}

void ClockedOutput::CatchUp() {
  if (!mixer_) return;
  const uint32_t now = timeGetTime();
  // Unsigned subtraction survives a wrap of the counter: going from 4294967290 to 5 adds 11 ms.
  elapsedMs_ += static_cast<uint32_t>(now - lastMs_);  // wraps like the system counter
  lastMs_ = now;
  const OutputFormat& f = mixer_->Format();
  // Example: 250 ms at 44100 Hz makes 11025 frames due, rendered as 4096, 4096 and 2833.
  const uint64_t due = elapsedMs_ * static_cast<uint64_t>(f.rate) / 1000;
  constexpr size_t kBlock = 4096;
  scratch_.resize(kBlock * f.channels);
  while (rendered_ < due) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(kBlock, due - rendered_));
    mixer_->Render(scratch_.data(), n);
    if (keep) kept.insert(kept.end(), scratch_.begin(), scratch_.begin() + n * f.channels);
    rendered_ += n;
  }
}

}  // namespace varnok
