// Wall-clock time and Qt's event queue.
#pragma once

#include <chrono>

#include "platform/message_pump.h"

namespace varnok {

// Reports milliseconds since construction on steady_clock plus offset_, in 32 bits, so readings
// wrap around.
class QtPump : public MessagePump {
 public:
  QtPump();
  uint32_t timeGetTime() override;
  void Sleep(uint32_t ms) override;

 protected:
  void ProcessHostEvents() override;
  void WaitForEvents(std::optional<uint32_t> maxMs) override;

 private:
  std::chrono::steady_clock::time_point origin_;
  // Stays zero unless VARNOK_TIME_OFFSET is set at construction.
  uint32_t offset_ = 0;
};

}  // namespace varnok
