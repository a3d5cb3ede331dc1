/*
 * Checks, before Qt starts, that a display can be reached, and turns Qt's fatal start-up messages
 * into a short error line. DisplayReachable opens an X connection and keeps it open until
 * DisplayCheckDone closes it. GuardToolkitStart swaps in a message handler, and ToolkitStarted
 * puts the earlier one back. Both pairs are meant to bracket Qt's start.
 */
#include "platform/qt/display_check.h"

#include <unistd.h>

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#if defined(__linux__)
#include <X11/Xlib.h>
#endif

namespace varnok {

namespace {

#if defined(__linux__)
// Set only by a DisplayReachable call that succeeds, and null again after DisplayCheckDone.
Display* heldConnection = nullptr;
#endif

// The handler Qt had before GuardToolkitStart. When it is null, non-fatal messages are printed to
// stderr in Qt's own format.
QtMessageHandler previousHandler = nullptr;

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  if (type != QtFatalMsg) {
    if (previousHandler) {
      previousHandler(type, context, message);
    } else {
      std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
    return;
  }
  // _exit ends the process at once, with no exit handlers and no core dump. Because _exit does not
  // flush stdio buffers, the line is flushed first.
  std::fprintf(stderr, "varnok-saver: %s; the saver needs a graphical desktop.\n",
               qPrintable(message.simplified()));
  std::fflush(stderr);
  ::_exit(2);
}

}  // namespace

bool DisplayReachable(std::string& why) {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  // For example, QT_QPA_PLATFORM=wayland returns true without looking at DISPLAY. A value of
  // "xcb", or any value starting with it, goes on to the X checks.
  if (platform && *platform && std::string(platform).rfind("xcb", 0) != 0) {
    return true;  // an explicit non-X platform (wayland, offscreen): Qt reports on its own terms
  }
#if defined(__linux__)
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A Wayland session with no X display counts as reachable only when QT_QPA_PLATFORM is unset. If
  // it is set but empty, the check falls through to the missing-DISPLAY error below.
  if ((!display || !*display) && wayland && *wayland && !platform) return true;
  if (!display || !*display) {
    // What only X11 does (the preview, runs in another program's window) asked for in a Wayland
    // session that has no X server.
    why = wayland && *wayland ? "this runs on X11 only, and this Wayland session has no X display "
                                "(DISPLAY is not set)"
                              : "no display: DISPLAY is not set";
    return false;
  }
  Display* dpy = XOpenDisplay(display);
  if (!dpy) {
    why = std::string("cannot open display ") + display;
    return false;
  }
  if (ScreenCount(dpy) <= 0) {
    XCloseDisplay(dpy);
    why = std::string("display ") + display + " has no screen";
    return false;
  }
  heldConnection = dpy;
#endif
  return true;
}

void DisplayCheckDone() {
#if defined(__linux__)
  if (heldConnection) XCloseDisplay(heldConnection);
  heldConnection = nullptr;
#endif
}

void GuardToolkitStart() {
  previousHandler = qInstallMessageHandler(StartupMessageHandler);
}

void ToolkitStarted() {
  qInstallMessageHandler(previousHandler);
  previousHandler = nullptr;
}

}  // namespace varnok
