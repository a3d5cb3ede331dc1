/*
 * Holds the process-wide Services table and routes the program's system-level calls through it.
 * InstallServices must run before any call that reaches pump or process, since those are used
 * without a null check; cursor, boxes and protection are skipped when unset. The cursor keeps a
 * show counter, visible while it is zero or more, and tells the cursor service only when
 * visibility flips.
 */
#include "platform/system_calls.h"

#include <cstdio>
#include <cstdlib>

#include "platform/fresh_process.h"
#include "platform/services.h"

namespace varnok {

Services& Sys() {
  static Services services;
  return services;
}

std::vector<std::string> MissingServices(const Services& s) {
  // A service counts as unset only when its pointer is null; platformId is not checked.
  const std::pair<const void*, const char*> all[] = {
      {s.pump, "pump"},
      {s.process, "process"},
      {s.boxes, "boxes"},
      {s.cursor, "cursor"},
      {s.windows, "windows"},
      {s.screen, "screen"},
      {s.protection, "protection"},
      {s.store, "store"},
      {s.random, "random"},
      {s.viewer, "viewer"},
  };
  std::vector<std::string> missing;
  for (const auto& [service, name] : all) {
    if (!service) missing.emplace_back(name);
  }
  return missing;
}

void InstallServices(const Services& services) {
  const std::vector<std::string> missing = MissingServices(services);
  if (!missing.empty()) {
    std::string names;
    for (const std::string& name : missing) names += " " + name;
    std::fprintf(stderr, "varnok-saver: services left unset by the wiring:%s\n", names.c_str());
    // Exits before Sys() is replaced, so a partly wired table is never installed.
    std::exit(70);
  }
  Sys() = services;
}

namespace {
int g_cursorCount = 0;
}

int ShowCursor(bool show) {
  // From 0, ShowCursor(false) gives -1 and hides; a second false gives -2 with no service call;
  // then one true gives -1, still hidden.
  const bool wasVisible = g_cursorCount >= 0;
  g_cursorCount += show ? 1 : -1;
  const bool visible = g_cursorCount >= 0;
  if (visible != wasVisible && Sys().cursor) Sys().cursor->SetVisible(visible);
  return g_cursorCount;
}

int CursorCount() {
  return g_cursorCount;
}
void ResetCursorCountForTest() {
  g_cursorCount = 0;
}

namespace {
const FreshProcessReset kResetCursor{&ResetCursorCountForTest};
}  // namespace

int MsgBox(const std::string& text, int flags, const std::string& title) {
  std::string trace = title + ":\n";
  size_t start = 0;
  // Splits the text at each '\r' into indented stderr lines; a trailing '\r' yields a last empty
  // line.
  while (start <= text.size()) {
    const size_t cr = text.find('\r', start);
    const size_t end = cr == std::string::npos ? text.size() : cr;
    trace += "  " + text.substr(start, end - start) + "\n";
    if (cr == std::string::npos) break;
    start = cr + 1;
  }
  std::fputs(trace.c_str(), stderr);
  std::fflush(stderr);
  // Without a boxes service the answer is 1.
  return Sys().boxes ? Sys().boxes->Show(text, flags, title) : 1;
}

void SetScreenSaverRunning(bool on) {
  if (Sys().protection) Sys().protection->SetScreenSaverRunning(on);
}

int32_t QueryPlatformId() {
  return Sys().platformId;
}

void EndProcess(int exitCode) {
  std::fflush(stderr);
  Sys().process->EndProcess(exitCode);
  std::abort();  // unreachable: every ProcessControl ends the process or throws
}

uint32_t timeGetTime() {
  return Sys().pump->timeGetTime();
}
void Sleep(uint32_t ms) {
  Sys().pump->Sleep(ms);
}
void DoEvents() {
  Sys().pump->DoEvents();
}

}  // namespace varnok
