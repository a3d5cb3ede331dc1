// Starts a program and watches one pixel of the screen: prints how long after the start the
// pixel first showed something other than what was there and other than black (a black window
// is not a frame yet), then stops the program with SIGTERM and prints how long it took to go.
//   first_frame_probe X Y PROGRAM ARGS...
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

unsigned long PixelAt(Display* dpy, int x, int y) {
  XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return ~0ul;
  const unsigned long p = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s X Y PROGRAM ARGS...\n", argv[0]);
    return 2;
  }
  const int x = std::atoi(argv[1]);
  const int y = std::atoi(argv[2]);
  // The server may still be busy letting go of the last client.
  Display* dpy = nullptr;
  for (int i = 0; i < 50 && !dpy; ++i) {
    dpy = XOpenDisplay(nullptr);
    if (!dpy) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (!dpy) {
    std::fprintf(stderr, "cannot open the display\n");
    return 2;
  }
  const unsigned long before = PixelAt(dpy, x, y);

  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[3], argv + 3);
    _exit(127);
  }
  double firstFrame = -1;
  while (MsSince(start) < 10000) {
    const unsigned long now = PixelAt(dpy, x, y);
    if (now != before && (now & 0xFFFFFF) != 0) {
      firstFrame = MsSince(start);
      break;
    }
    int status;
    if (waitpid(child, &status, WNOHANG) == child) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  std::printf("first_frame_ms %.0f\n", firstFrame);

  // Into the transition picture's two-second hold, which processes no events.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const Clock::time_point stop = Clock::now();
  kill(child, SIGTERM);
  int status = 0;
  while (waitpid(child, &status, WNOHANG) != child) {
    if (MsSince(stop) > 5000) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::printf("terminate_ms %.0f exit %d\n", MsSince(stop),
              WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  return firstFrame < 0 ? 1 : 0;
}
