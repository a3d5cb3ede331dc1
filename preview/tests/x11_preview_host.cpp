// A stand-in for a settings program's preview pane: a plain X window of its own, filled with
// magenta so that any part a preview leaves uncovered shows. Prints the window's id, then
// waits: SIGUSR1 destroys the window (the program stays), SIGUSR2 resizes it, SIGHUP asks each
// window inside it to close (WM_DELETE_WINDOW, as a host closes its preview), SIGTERM ends.
//   x11_preview_host WIDTHxHEIGHT [X Y [NEW_WIDTHxNEW_HEIGHT]]
#include <X11/Xlib.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

volatile sig_atomic_t g_destroy = 0;
volatile sig_atomic_t g_resize = 0;
volatile sig_atomic_t g_quit = 0;
volatile sig_atomic_t g_close = 0;

// Sends WM_DELETE_WINDOW to every child of `win`; prints how many were asked.
void AskChildrenToClose(Display* dpy, Window win) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(dpy, win, &root, &parent, &children, &count)) return;
  for (unsigned i = 0; i < count; ++i) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = children[i];
    e.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, children[i], False, NoEventMask, &e);
  }
  if (children) XFree(children);
  XSync(dpy, False);
  std::fprintf(stderr, "x11_preview_host: asked %u window(s) to close\n", count);
}

}  // namespace

int main(int argc, char** argv) {
  unsigned w = 152, h = 112, w2 = 320, h2 = 200;
  int x = 0, y = 0;
  if (argc > 1) std::sscanf(argv[1], "%ux%u", &w, &h);
  if (argc > 3) {
    x = std::atoi(argv[2]);
    y = std::atoi(argv[3]);
  }
  if (argc > 4) std::sscanf(argv[4], "%ux%u", &w2, &h2);
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) {
    std::fputs("x11_preview_host: no display\n", stderr);
    return 1;
  }
  std::signal(SIGUSR1, [](int) { g_destroy = 1; });
  std::signal(SIGUSR2, [](int) { g_resize = 1; });
  std::signal(SIGTERM, [](int) { g_quit = 1; });
  std::signal(SIGHUP, [](int) { g_close = 1; });
  const int screen = DefaultScreen(dpy);
  XColor magenta{};
  magenta.red = 0xffff;
  magenta.blue = 0xffff;
  XAllocColor(dpy, DefaultColormap(dpy, screen), &magenta);
  const Window win =
      XCreateSimpleWindow(dpy, RootWindow(dpy, screen), x, y, w, h, 0, 0, magenta.pixel);
  XStoreName(dpy, win, "preview host");
  XMapWindow(dpy, win);
  XSync(dpy, False);
  std::printf("0x%lx\n", win);
  std::fflush(stdout);
  bool alive = true;
  while (!g_quit) {
    if (g_destroy && alive) {
      XDestroyWindow(dpy, win);
      XSync(dpy, False);
      alive = false;
    }
    if (g_close && alive) {
      g_close = 0;
      AskChildrenToClose(dpy, win);
    }
    if (g_resize && alive) {
      g_resize = 0;
      XResizeWindow(dpy, win, w2, h2);
      XSync(dpy, False);
    }
    while (XPending(dpy)) {
      XEvent e;
      XNextEvent(dpy, &e);
    }
    usleep(5000);
  }
  XCloseDisplay(dpy);
  return 0;
}
