// Virtual time for tests. Sleeping and modal waits advance the clock at once; input is injected
// as events scheduled at virtual times and delivered by DoEvents, like real window messages.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "platform/message_pump.h"

namespace varnok {

class VirtualPump : public MessagePump {
 public:
  // `start` is the first timeGetTime value; start near 2^32 to test the counter's wrap.
  explicit VirtualPump(uint32_t start = 0) : start_(start) {}

  uint32_t timeGetTime() override { return static_cast<uint32_t>(start_ + now_); }
  void Sleep(uint32_t ms) override {
    now_ += ms;
    ++sleeps_;
  }

  // Virtual milliseconds since construction (never wraps).
  uint64_t Elapsed() const { return now_; }
  void Advance(uint64_t ms) { now_ += ms; }
  // Sleep calls so far: how often a wait woke the thread.
  uint64_t Sleeps() const { return sleeps_; }

  // Runs `fn` inside the first DoEvents at or after `atMs` (virtual ms since construction).
  void At(uint64_t atMs, std::function<void()> fn);
  void After(uint64_t delayMs, std::function<void()> fn) { At(now_ + delayMs, std::move(fn)); }
  bool HasPendingEvents() const { return !events_.empty(); }

  // Guards a test against a modal wait with nothing left that could end it.
  uint64_t maxModalWaitMs = 24ull * 3600 * 1000;

 protected:
  void ProcessHostEvents() override;
  void WaitForEvents(std::optional<uint32_t> maxMs) override;

 private:
  uint64_t start_;
  uint64_t now_ = 0;
  uint64_t sleeps_ = 0;
  uint64_t seq_ = 0;
  std::map<std::pair<uint64_t, uint64_t>, std::function<void()>> events_;
};

}  // namespace varnok
