/*
 * Turns SIGTERM and SIGINT into a callback on the Qt event loop, with a watchdog that ends the
 * process graceMs later whatever the loop does. The handler writes one byte to each of two pipes:
 * a socket notifier drains one and runs the callback, while a detached thread wakes on the other,
 * sleeps, then exits.
 */
#include "platform/desktop/stop_request.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <thread>

namespace varnok {

namespace {

int g_toLoop[2] = {-1, -1};
int g_toWatchdog[2] = {-1, -1};

void OnSigterm(int) {
  const int saved = errno;
  const char byte = 1;
  // Only async-signal-safe calls here: one byte down each pipe.
  [[maybe_unused]] ssize_t a = write(g_toLoop[1], &byte, 1);
  [[maybe_unused]] ssize_t b = write(g_toWatchdog[1], &byte, 1);
  errno = saved;
}

}  // namespace

void OnTerminateSignal(std::function<void()> onTerminate, int graceMs) {
  // A second call returns here only if the first got its pipe; after a failed first pipe2 a later
  // call tries again.
  if (g_toLoop[0] >= 0) return;  // once per process
  if (pipe2(g_toLoop, O_CLOEXEC | O_NONBLOCK) != 0) return;
  if (pipe2(g_toWatchdog, O_CLOEXEC) != 0) return;
  // Only the write end is non-blocking: the handler must never block, while the watchdog's read
  // must wait.
  fcntl(g_toWatchdog[1], F_SETFL, O_NONBLOCK);

  auto* notifier = new QSocketNotifier(g_toLoop[0], QSocketNotifier::Read);
  QObject::connect(notifier, &QSocketNotifier::activated, [onTerminate = std::move(onTerminate)] {
    char drain[16];
    while (read(g_toLoop[0], drain, sizeof drain) > 0) {
    }
    onTerminate();
  });

  std::thread([graceMs] {
    char byte;
    while (read(g_toWatchdog[0], &byte, 1) < 0 && errno == EINTR) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(graceMs));
    // _exit skips destructors and atexit handlers, so a stuck loop or cleanup cannot delay the
    // end.
    _exit(0);
  }).detach();

  struct sigaction action {};
  action.sa_handler = OnSigterm;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace varnok

#else  // no POSIX signals: the window system's close request is the only stop

namespace varnok {
void OnTerminateSignal(std::function<void()>, int) {}
}  // namespace varnok

#endif
