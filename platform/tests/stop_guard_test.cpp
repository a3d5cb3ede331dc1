#include "platform/pulse/stop_guard.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace varnok {
namespace {

using namespace std::chrono_literals;

// The process state letter of `pid` ('S', 'T', ...), from /proc.
char State(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() ? text[close + 2] : 0;
}

// Whether a thread of `pid` has a tracer.
bool Traced(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks)) {
    std::ifstream in(task.path() / "status");
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("TracerPid:", 0) == 0 && std::stoi(line.substr(10)) != 0) return true;
    }
  }
  return false;
}

// Whether this system lets a process trace another (a sandbox or a locked-down kernel may not).
bool TracingAllowed() {
  const pid_t child = fork();
  if (child == 0) {
    for (;;) pause();
  }
  const bool allowed = child > 0 && ptrace(PTRACE_SEIZE, child, nullptr, nullptr) == 0;
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return allowed;
}

// True once `fd` reads as ended (the far side cut), within `wait`.
bool EndsWithin(int fd, std::chrono::milliseconds wait) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, static_cast<int>(wait.count())) <= 0) return false;
  char byte;
  return recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

// A stand-in for the program: a process with a thread that blocks every signal, as the audio
// loop's thread does, which starts a guard for its end of a connection and then waits. It
// answers SIGUSR1 with a byte on the connection, from its main thread.
struct Program {
  pid_t pid = -1;
  int far = -1;  // the other end of the guarded connection

  explicit Program(bool traced) {
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) return;
    pid = fork();
    if (pid == 0) {
      close(pair[1]);
      static int own = pair[0];
      signal(SIGUSR1, [](int) { (void)!write(own, "u", 1); });
      StopGuard guard;
      std::thread loop([&guard, traced] {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, nullptr);
        guard.Start(own, traced ? gettid() : 0);
        for (;;) pause();
      });
      for (;;) pause();
    }
    close(pair[0]);
    far = pair[1];
  }
  ~Program() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      kill(pid, SIGCONT);
      waitpid(pid, nullptr, 0);
    }
    if (far >= 0) close(far);
  }
};

class StopGuardTest : public testing::TestWithParam<bool> {};

TEST_P(StopGuardTest, AStopCutsTheConnectionAndLeavesTheProgramStopped) {
  if (GetParam() && !TracingAllowed()) GTEST_SKIP() << "this system allows no tracing";
  Program program(GetParam());
  ASSERT_GT(program.pid, 0);
  std::this_thread::sleep_for(300ms);  // the guard is up
  EXPECT_EQ(Traced(program.pid), GetParam());
  EXPECT_FALSE(EndsWithin(program.far, 300ms)) << "cut while the program ran";

  // Signals still reach the program while it is guarded.
  kill(program.pid, SIGUSR1);
  char byte = 0;
  pollfd p{program.far, POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 2000), 1);
  ASSERT_EQ(read(program.far, &byte, 1), 1);
  EXPECT_EQ(byte, 'u');

  kill(program.pid, SIGSTOP);
  EXPECT_TRUE(EndsWithin(program.far, 2000ms)) << "the connection outlived the stop";
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(State(program.pid), 'T');
  kill(program.pid, SIGCONT);
  std::this_thread::sleep_for(100ms);
  EXPECT_NE(State(program.pid), 'T');
}

INSTANTIATE_TEST_SUITE_P(TracedOrPolling, StopGuardTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Traced" : "Polling";
                         });

}  // namespace
}  // namespace varnok
