#include "platform/win32/win32_services.h"

#include <cstdio>

#include "platform/clock_random.h"
#include "platform/win32/dsound_output.h"
#include "platform/win32/registry_store.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_forms.h"
#include "platform/win32/win32_pump.h"
#include "platform/win32/win_api.h"
#include "platform/win32/write_viewer.h"

namespace varnok {

namespace {

class Win32Process : public ProcessControl {
 public:
  [[noreturn]] void EndProcess(int exitCode) override {
    std::fflush(stdout);
    std::fflush(stderr);
    // The sound stops and its device closes first. ExitProcess takes every other thread down
    // wherever it is, also those of the sound system that an open device keeps busy; under Wine
    // that ended a run now and then with a segmentation fault.
    StopDirectSoundOutput();
    // Ends at once, like the system call the program was designed around: no destructors, no
    // further messages. Everything that must persist has been written already.
    ExitProcess(static_cast<UINT>(exitCode));
  }
};

class Win32MessageBoxes : public MessageBoxes {
 public:
  int Show(const std::string& text, int flags, const std::string& title) override {
    // The flags are the system's own (MB_ICONERROR, MB_SYSTEMMODAL, ...).
    return MessageBoxW(GetActiveWindow(), MessageBoxText(text).c_str(), Widen(title).c_str(),
                       static_cast<UINT>(flags));
  }
};

class Win32Cursor : public CursorDisplay {
 public:
  // The program keeps its own count (ShowCursor in system_calls); the system's count moves by
  // one in step with it, so that the cursor comes back whatever else moved the system's count.
  void SetVisible(bool visible) override {
    if (visible == visible_) return;
    ::ShowCursor(visible ? TRUE : FALSE);
    visible_ = visible;
  }

 private:
  bool visible_ = true;
};

class Win32WindowFinder : public WindowFinder {
 public:
  bool Exists(const std::string& caption) override {
    return FindWindowW(nullptr, Widen(caption).c_str()) != nullptr;
  }
};

class Win32Screen : public ScreenMetrics {
 public:
  // Device pixels: the program is marked DPI-aware in its manifest.
  int WidthPx() override { return GetSystemMetrics(SM_CXSCREEN); }
  int HeightPx() override { return GetSystemMetrics(SM_CYSCREEN); }
};

class Win32DesktopProtection : public DesktopProtection {
 public:
  void SetScreenSaverRunning(bool on) override {
    BOOL previous = FALSE;
    SystemParametersInfoW(SPI_SETSCREENSAVERRUNNING, on ? TRUE : FALSE, &previous, 0);
  }
};

}  // namespace

std::wstring MessageBoxText(const std::string& text) {
  const std::wstring in = Widen(text);
  std::wstring out;
  for (size_t i = 0; i < in.size(); ++i) {
    out += in[i];
    if (in[i] == L'\r' && (i + 1 == in.size() || in[i + 1] != L'\n')) out += L'\n';
  }
  return out;
}

void InstallWin32Services() {
  static Win32Pump pump;
  static Win32Process process;
  static Win32MessageBoxes boxes;
  static Win32Cursor cursor;
  static Win32WindowFinder windows;
  static Win32Screen screen;
  static Win32DesktopProtection protection;
  static RegistrySettingsStore store;
  static ClockRandom random;
  static WriteViewer viewer;
  InstallServices({
      .pump = &pump,
      .process = &process,
      .boxes = &boxes,
      .cursor = &cursor,
      .windows = &windows,
      .screen = &screen,
      .protection = &protection,
      .store = &store,
      .random = &random,
      .viewer = &viewer,
      .platformId = 1,  // Windows NT and later: the desktop protection applies
  });
  InstallDirectSoundOutput();
  InstallWin32Forms();
}

}  // namespace varnok
