/*
 * Tells whether a visible top-level window carries exactly a given caption. It checks this
 * process's widgets first, then, on an xcb display, walks the X window tree down from the root.
 * For each viewable window it compares the UTF-8 _NET_WM_NAME, or the legacy WM_NAME when that is
 * empty or absent. X errors are ignored during the walk, because windows can disappear mid-search.
 */
#include "platform/qt/x11_window_finder.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

#if defined(__linux__)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace varnok {

namespace {

#if defined(__linux__)
std::string WindowName(Display* dpy, Window w) {
  // Interned once per process, from the first display passed in.
  static Atom netWmName = XInternAtom(dpy, "_NET_WM_NAME", False);
  static Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string name;
  if (XGetWindowProperty(dpy, w, netWmName, 0, 1024, False, utf8, &type, &format, &count, &after,
                         &data) == Success &&
      data) {
    name.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
    if (!name.empty()) return name;
  }
  char* legacy = nullptr;
  if (XFetchName(dpy, w, &legacy) && legacy) {
    name = legacy;
    XFree(legacy);
  }
  return name;
}

// Top-level windows are the children of the root; window managers reparent client windows into
// frames, so look one level further down as well.
bool FindOnDisplay(Display* dpy, Window w, const std::string& caption, int depth) {
  Window root, parent;
  Window* children = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(dpy, w, &root, &parent, &children, &n)) return false;
  bool found = false;
  for (unsigned int i = 0; i < n && !found; ++i) {
    XWindowAttributes attrs;
    // Windows that vanished or are not viewable are skipped, and so are their subtrees.
    if (!XGetWindowAttributes(dpy, children[i], &attrs) || attrs.map_state != IsViewable) continue;
    if (WindowName(dpy, children[i]) == caption)
      found = true;
    else if (depth > 0)
      found = FindOnDisplay(dpy, children[i], caption, depth - 1);
  }
  if (children) XFree(children);
  return found;
}

int IgnoreXErrors(Display*, XErrorEvent*) {
  return 0;
}  // windows may vanish while we look
#endif

}  // namespace

bool X11WindowFinder::Exists(const std::string& caption) {
  const QString wanted = QString::fromStdString(caption);
  // Widgets exist only under QApplication; a plain QGuiApplication goes straight to the X search.
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && w->windowTitle() == wanted) return true;
    }
  }
#if defined(__linux__)
  if (QGuiApplication::platformName() != "xcb") return false;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->display()) return false;
  Display* dpy = x11->display();
  auto* previous = XSetErrorHandler(IgnoreXErrors);
  // Depth 2 checks three levels below the root: children, grandchildren and great-grandchildren.
  const bool found = FindOnDisplay(dpy, DefaultRootWindow(dpy), caption, 2);
  // The sync delivers any pending errors while they are still ignored, before the previous handler
  // returns.
  XSync(dpy, False);
  XSetErrorHandler(previous);
  return found;
#else
  return false;
#endif
}

}  // namespace varnok
