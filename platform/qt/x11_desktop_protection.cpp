/*
 * Keeps X11 keyboard and pointer grabs on the root window while the saver runs.
 * SetScreenSaverRunning(true) notes the start time and calls TryGrab, which a QTimer repeats every
 * kRetryMs until both grabs are held or kPatience has passed; SetScreenSaverRunning(false) stops
 * the timer and ungrabs. Without an X11 display it reports once on stderr and runs without grabs.
 */
#include "platform/qt/x11_desktop_protection.h"

#include <QGuiApplication>
#include <cstdio>

#if defined(__linux__)
#include <X11/Xlib.h>
#endif

namespace varnok {

namespace {

#if defined(__linux__)
// Qt's own Xlib connection, or nullptr on any non-xcb platform such as Wayland.
Display* QtDisplay() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->display() : nullptr;
}
#endif

void Say(const char* text) {
  std::fprintf(stderr, "varnok-saver: %s\n", text);
  std::fflush(stderr);
}

}  // namespace

X11DesktopProtection::X11DesktopProtection() {
  retry_.setInterval(kRetryMs);
  QObject::connect(&retry_, &QTimer::timeout, [this] { TryGrab(); });
}

void X11DesktopProtection::SetScreenSaverRunning(bool on) {
  if (on) {
    // A repeated on call keeps the first start time, so the patience is not extended.
    if (wanted_) return;
    wanted_ = true;
    firstTry_ = std::chrono::steady_clock::now();
    TryGrab();
  } else {
    wanted_ = false;
    Release();
  }
}

void X11DesktopProtection::TryGrab() {
  if (!wanted_) return;
#if defined(__linux__)
  Display* dpy = QtDisplay();
#else
  void* dpy = nullptr;
#endif
  if (!dpy) {
    if (!toldUnavailable_) {
      toldUnavailable_ = true;
      Say(QGuiApplication::platformName() == QLatin1String("wayland")
              ? "Wayland offers programs no input grab: other programs can still be reached "
                "while the saver runs; only the saver itself asks for the password."
              : "this display offers no input grab: other programs can still be reached while "
                "the saver runs; only the saver itself asks for the password.");
    }
    // Later ticks and calls then do nothing until the next on call, which stays silent because the
    // message was already given.
    wanted_ = false;
    return;
  }
#if defined(__linux__)
  // On the root window, which stays viewable for the whole run, with owner events: input meant
  // for the saver's own windows (the saver window, the splash, the password dialogs) reaches
  // them as usual, and everything else is swallowed.
  const Window root = DefaultRootWindow(dpy);
  // A grab already held is kept: each retry asks only for what is still missing.
  if (!keyboardHeld_) {
    keyboardHeld_ =
        XGrabKeyboard(dpy, root, True, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
  }
  if (!pointerHeld_) {
    pointerHeld_ = XGrabPointer(dpy, root, True, 0, GrabModeAsync, GrabModeAsync, None, None,
                                CurrentTime) == GrabSuccess;
  }
  XFlush(dpy);
#endif
  if (keyboardHeld_ && pointerHeld_) {
    retry_.stop();
    return;
  }
  // With 3000 ms of patience and 100 ms between tries, about thirty retries run before giving up.
  if (std::chrono::steady_clock::now() - firstTry_ >= kPatience) {
    GiveUp();
    return;
  }
  if (!retry_.isActive()) retry_.start();
}

// A grab already won stays held until Release; only the retrying stops.
void X11DesktopProtection::GiveUp() {
  retry_.stop();
  wanted_ = false;
  Say(keyboardHeld_ ? "another program holds the pointer; the run goes on without locking the "
                      "desktop's pointer."
                    : "another program holds the keyboard; the run goes on without locking the "
                      "desktop: other programs can still be reached while the saver runs.");
}

void X11DesktopProtection::Release() {
  retry_.stop();
#if defined(__linux__)
  if (Display* dpy = QtDisplay()) {
    if (keyboardHeld_) XUngrabKeyboard(dpy, CurrentTime);
    if (pointerHeld_) XUngrabPointer(dpy, CurrentTime);
    // Now, not at the next flush: the process usually ends right after this.
    XSync(dpy, False);
  }
#endif
  // Cleared even without a display, so the next run asks for both grabs afresh.
  keyboardHeld_ = false;
  pointerHeld_ = false;
}

}  // namespace varnok
