#include "platform/qt/qt_pump.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdlib>
#include <thread>

namespace varnok {

QtPump::QtPump() : origin_(std::chrono::steady_clock::now()) {
  // Lets a run be started just before the millisecond counter wraps, to check that nothing
  // depends on the counter growing.
  if (const char* o = std::getenv("VARNOK_TIME_OFFSET")) {
    offset_ = static_cast<uint32_t>(std::strtoul(o, nullptr, 0));
  }
}

uint32_t QtPump::timeGetTime() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - origin_)
                      .count();
  return offset_ + static_cast<uint32_t>(ms);
}

void QtPump::Sleep(uint32_t ms) {
  if (ms == 0) {
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void QtPump::ProcessHostEvents() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtPump::WaitForEvents(std::optional<uint32_t> maxMs) {
  if (!QCoreApplication::instance()) {
    Sleep(maxMs ? *maxMs : 10);
    return;
  }
  // A single-shot timer wakes the blocking wait when the next program timer is due.
  QTimer wake;
  wake.setSingleShot(true);
  if (maxMs) wake.start(static_cast<int>(*maxMs));
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace varnok
