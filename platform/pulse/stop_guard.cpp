#include "platform/pulse/stop_guard.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace varnok {

namespace {

// Cuts the connection on socket `fd` and ends the guard: the server then drops the stream.
[[noreturn]] void Cut(int fd) {
  shutdown(fd, SHUT_RDWR);
  _exit(0);
}

// Waits for the stop as the tracer of `thread`, a thread of the program that blocks every signal
// it can: the kernel then wakes the guard only when the program stops or the thread ends, and no
// signal meant for the program passes through the guard. Returns when the thread cannot be
// traced (a system that allows no tracing, or another tracer there first).
void WaitAsTracer(pid_t thread, int fd) {
  if (thread <= 0 || ptrace(PTRACE_SEIZE, thread, nullptr, nullptr) != 0) return;
  for (;;) {
    int status = 0;
    if (waitpid(thread, &status, __WALL) < 0) {
      if (errno == EINTR) continue;
      _exit(0);
    }
    if (!WIFSTOPPED(status)) _exit(0);  // the thread, and with it the output, has ended
    if (status >> 16 == PTRACE_EVENT_STOP) {
      // The whole program is stopping. Let go of the thread, which stays stopped with the rest.
      ptrace(PTRACE_DETACH, thread, nullptr, nullptr);
      Cut(fd);
    }
    // A signal for the thread itself (a stop signal, or a fault): it goes on as it would have.
    ptrace(PTRACE_CONT, thread, nullptr,
           reinterpret_cast<void*>(static_cast<intptr_t>(WSTOPSIG(status))));
  }
}

// Looks at the program's state every kStopGuardPollMs, where it cannot be traced.
[[noreturn]] void WaitByPolling(const char* statPath, int fd) {
  const timespec step{0, kStopGuardPollMs * 1000000L};
  char stat[512];
  for (;;) {
    nanosleep(&step, nullptr);
    const int f = open(statPath, O_RDONLY | O_CLOEXEC);
    if (f < 0) _exit(0);
    const ssize_t n = read(f, stat, sizeof stat);
    close(f);
    if (n <= 0) _exit(0);
    // The state letter follows the command name, which is in parentheses and may hold any
    // character: look after the last ')'.
    char state = 0;
    for (ssize_t i = n - 1; i >= 0; --i) {
      if (stat[i] == ')') {
        if (i + 2 < n) state = stat[i + 2];
        break;
      }
    }
    if (state == 'T' || state == 't') Cut(fd);  // stopped, or stopped by a debugger
    if (state == 'Z' || state == 'X' || state == 0) _exit(0);
  }
}

// The guard's whole life. It runs in a child forked from a process with many threads, so it
// makes only async-signal-safe calls: no allocation, no locks, no library beyond system calls.
[[noreturn]] void Watch(pid_t parent, pid_t thread, const char* statPath, int fd, int ready) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(0);
  prctl(PR_SET_NAME, "varnok-guard");
  // A group of its own: a stop sent to the program's whole group (a terminal's Ctrl-Z) must not
  // stop the guard with it.
  setpgid(0, 0);
  // The program lets this process trace it (where the system asks for that) before it writes.
  char byte;
  while (read(ready, &byte, 1) < 0 && errno == EINTR) {
  }
  // Holding the display connection or any other descriptor would keep it open after the
  // program has ended; only the audio connection is kept.
  if (fd > 0) syscall(SYS_close_range, 0u, static_cast<unsigned>(fd - 1), 0u);
  syscall(SYS_close_range, static_cast<unsigned>(fd + 1), ~0u, 0u);
  WaitAsTracer(thread, fd);
  WaitByPolling(statPath, fd);
}

}  // namespace

std::vector<int> ConnectedSockets(const char* peer) {
  std::string want = peer ? peer : "";
  if (want.rfind("unix:", 0) == 0) want.erase(0, 5);
  std::vector<int> found;
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return found;
  const int own = dirfd(dir);
  while (const dirent* e = readdir(dir)) {
    if (e->d_name[0] == '.') continue;
    const int fd = std::atoi(e->d_name);
    struct stat st;
    if (fd == own || fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
    sockaddr_un addr{};
    socklen_t len = sizeof addr;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) continue;
    if (addr.sun_family != AF_UNIX) continue;
    if (peer && want != std::string(addr.sun_path, strnlen(addr.sun_path, sizeof addr.sun_path))) {
      continue;
    }
    found.push_back(fd);
  }
  closedir(dir);
  return found;
}

int NewSocket(const std::vector<int>& before, const std::vector<int>& after) {
  int found = -1;
  for (const int fd : after) {
    if (std::find(before.begin(), before.end(), fd) != before.end()) continue;
    if (found >= 0) return -1;  // more than one: cannot tell which
    found = fd;
  }
  return found;
}

void StopGuard::Start(int fd, pid_t thread) {
  Stop();
  const pid_t parent = getpid();
  char statPath[64];
  std::snprintf(statPath, sizeof statPath, "/proc/%d/stat", static_cast<int>(parent));
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) return;  // no guard: the sound plays out its queue after a stop
  const pid_t pid = fork();
  if (pid == 0) {
    close(ready[1]);
    Watch(parent, thread, statPath, fd, ready[0]);
  }
  close(ready[0]);
  // Systems that let a process trace only its own descendants (Yama) ask for this.
  if (pid > 0) prctl(PR_SET_PTRACER, static_cast<unsigned long>(pid), 0, 0, 0);
  const char go = 1;
  (void)!write(ready[1], &go, 1);
  close(ready[1]);
  pid_ = pid;  // -1 when fork failed: the sound then plays out its queue after a stop
}

void StopGuard::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
  prctl(PR_SET_PTRACER, 0, 0, 0, 0);  // a process given the guard's number later may not trace
}

}  // namespace varnok
