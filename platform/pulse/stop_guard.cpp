#include "platform/pulse/stop_guard.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace varnok {

namespace {

// The guard's whole life. It runs in a child forked from a process with many threads, so it
// makes only async-signal-safe calls: no allocation, no locks, no library beyond system calls.
[[noreturn]] void Watch(pid_t parent, const char* statPath, int fd) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(0);
  prctl(PR_SET_NAME, "varnok-guard");
  // A group of its own: a stop sent to the program's whole group (a terminal's Ctrl-Z) must not
  // stop the guard with it.
  setpgid(0, 0);
  // Holding the display connection or any other descriptor would keep it open after the
  // program has ended; only the audio connection is kept.
  if (fd > 0) syscall(SYS_close_range, 0u, static_cast<unsigned>(fd - 1), 0u);
  syscall(SYS_close_range, static_cast<unsigned>(fd + 1), ~0u, 0u);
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
    if (state == 'T' || state == 't') {  // stopped, or stopped by a debugger
      shutdown(fd, SHUT_RDWR);
      _exit(0);
    }
    if (state == 'Z' || state == 'X' || state == 0) _exit(0);
  }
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

void StopGuard::Start(int fd) {
  Stop();
  const pid_t parent = getpid();
  char statPath[64];
  std::snprintf(statPath, sizeof statPath, "/proc/%d/stat", static_cast<int>(parent));
  const pid_t pid = fork();
  if (pid == 0) Watch(parent, statPath, fd);
  pid_ = pid;  // -1 when fork failed: the sound then plays out its queue after a stop
}

void StopGuard::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

}  // namespace varnok
