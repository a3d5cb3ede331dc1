// The message pump on Windows: the system's millisecond counter and the thread's message queue.
#pragma once

#include "platform/message_pump.h"

namespace varnok {

class Win32Pump : public MessagePump {
 public:
  Win32Pump();
  uint32_t timeGetTime() override;
  void Sleep(uint32_t ms) override;

 protected:
  void ProcessHostEvents() override;
  void WaitForEvents(std::optional<uint32_t> maxMs) override;

 private:
  uint32_t offset_ = 0;
};

}  // namespace varnok
