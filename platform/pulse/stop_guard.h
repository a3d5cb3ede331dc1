// Keeps the sound from playing on while this process is stopped (SIGSTOP, as a screensaver
// manager does while the screen is off). A stopped process cannot act, and the audio server
// would play out the whole queue; so a small guard process watches this one and, as soon as it
// sees it stopped, cuts the connection to the server, which then drops the stream at once. The
// output notices the cut connection when the process goes on and connects again.
//
// The guard is told of the stop by the kernel, as the tracer of one thread of this process that
// blocks every signal (so no signal meant for the program waits on the guard). Where the system
// allows no tracing, it looks at the process's state every kStopGuardPollMs instead. While the
// guard traces that thread, a debugger cannot attach to it.
#pragma once

#include <sys/types.h>

#include <vector>

namespace varnok {

// How often the guard looks at the process where it cannot trace it.
inline constexpr int kStopGuardPollMs = 100;

class StopGuard {
 public:
  StopGuard() = default;
  ~StopGuard() { Stop(); }
  StopGuard(const StopGuard&) = delete;
  StopGuard& operator=(const StopGuard&) = delete;

  // Starts a guard for the connection on socket `fd`, in place of any earlier one, that watches
  // this process through `thread`, a thread of it that blocks every signal it can (0: by looking
  // at the process's state). The guard ends with that thread, with this process, or when it has
  // cut the connection.
  void Start(int fd, pid_t thread);
  void Stop();

 private:
  pid_t pid_ = -1;
};

// The descriptors of this process's connected local sockets; with `peer`, only those connected
// to that path (an audio server's address, with or without "unix:" in front).
std::vector<int> ConnectedSockets(const char* peer);
// The one socket of `after` that is not in `before`, or -1.
int NewSocket(const std::vector<int>& before, const std::vector<int>& after);

}  // namespace varnok
