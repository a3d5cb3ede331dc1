/*
 * Keeps a process-wide map from handle to live window. Each window registers under a fresh handle
 * when constructed and removes itself when destroyed, so FromHandle returns nullptr once a window
 * has gone.
 */
#include "platform/ddraw/present_target.h"

#include <map>

namespace varnok::ddraw {

namespace {
std::map<WindowHandle, PresentTarget*>& Windows() {
  static std::map<WindowHandle, PresentTarget*> windows;
  return windows;
}
WindowHandle g_nextHandle = 0x1000;
}  // namespace

PresentTarget::PresentTarget() : handle_(g_nextHandle++) {
  Windows()[handle_] = this;
}

PresentTarget::~PresentTarget() {
  Windows().erase(handle_);
}

PresentTarget* PresentTarget::FromHandle(WindowHandle handle) {
  auto it = Windows().find(handle);
  return it == Windows().end() ? nullptr : it->second;
}

}  // namespace varnok::ddraw
