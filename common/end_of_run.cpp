/*
 * Keeps one close function for each run window in a process-wide slot, replaced on each
 * registration and emptied by the fresh-process reset; EndRun releases the desktop protection
 * where it applies, closes the saver window through its slot, then ends the process.
 */
#include "common/end_of_run.h"

#include "common/helpers.h"
#include "platform/fresh_process.h"
#include "platform/system_calls.h"

namespace varnok {

namespace {

struct Closers {
  std::function<void()> splash;
  std::function<void()> saverWindow;
};

Closers& TheClosers() {
  static Closers closers;
  return closers;
}

std::function<void()>& CloserOf(RunWindow window) {
  return window == RunWindow::Splash ? TheClosers().splash : TheClosers().saverWindow;
}

// Replacing both slots with empty functions makes CloseRunWindow do nothing until a window
// registers again.
const FreshProcessReset kReset{[] { TheClosers() = Closers{}; }};

}  // namespace

void OnRunWindowClose(RunWindow window, std::function<void()> close) {
  CloserOf(window) = std::move(close);
}

void CloseRunWindow(RunWindow window) {
  // A copy: the close may register again while it runs.
  const std::function<void()> close = CloserOf(window);
  if (close) close();
}

void EndRun(int exitCode) {
  if (DesktopProtectionApplies()) SetScreenSaverRunning(false);
  CloseRunWindow(RunWindow::SaverWindow);
  EndProcess(exitCode);
}

}  // namespace varnok
