// The services the program takes from the operating system, one small interface each, reached
// through Sys(). main() installs the real ones (platform/qt); tests install FakePlatform.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/message_pump.h"

namespace varnok {

class ProcessControl {
 public:
  virtual ~ProcessControl() = default;
  // Ends the process at once: no further handler, timer or loop pass runs.
  [[noreturn]] virtual void EndProcess(int exitCode) = 0;
};

// Message-box flags, as the forms pass them.
inline constexpr int kMbOk = 0;
inline constexpr int kMbIconError = 0x10;
inline constexpr int kMbIconExclamation = 0x30;
inline constexpr int kMbSystemModal = 0x1000;

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // `text` holds lines separated by a lone carriage return. Blocks until the box is closed; no
  // timer of the program fires meanwhile. Returns the button pressed (1 = OK).
  virtual int Show(const std::string& text, int flags, const std::string& title) = 0;
};

class CursorDisplay {
 public:
  virtual ~CursorDisplay() = default;
  virtual void SetVisible(bool visible) = 0;
};

class WindowFinder {
 public:
  virtual ~WindowFinder() = default;
  // True when a top-level window with exactly this caption exists: one of ours, or on X11 one of
  // another process on the same display.
  virtual bool Exists(const std::string& caption) = 0;
};

class ScreenMetrics {
 public:
  virtual ~ScreenMetrics() = default;
  // The primary screen in device pixels.
  virtual int WidthPx() = 0;
  virtual int HeightPx() = 0;
  int TwipsPerPixelX() const { return 15; }
  int TwipsPerPixelY() const { return 15; }
};

class DesktopProtection {
 public:
  virtual ~DesktopProtection() = default;
  // "A screen saver is running": on blocks task switching and input to other programs while a
  // protected run is up; off gives the desktop back.
  virtual void SetScreenSaverRunning(bool on) = 0;
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // Empty text when the value does not exist.
  virtual std::string GetSetting(const std::string& app, const std::string& section,
                                 const std::string& key) = 0;
  virtual void SaveSetting(const std::string& app, const std::string& section,
                           const std::string& key, const std::string& value) = 0;
  // Creates or replaces several values in one commit: afterwards the store holds all of them or,
  // when the commit failed or the process died during it, none. This fallback for stores without
  // commits writes them one at a time.
  virtual void SaveSettings(const std::string& app, const std::string& section,
                            const std::vector<std::pair<std::string, std::string>>& values) {
    for (const auto& [key, value] : values) SaveSetting(app, section, key, value);
  }
};

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void SeedFromClock() = 0;
  // Uniform single-precision value, 0 <= r < 1.
  virtual float Next() = 0;
};

class FileViewer {
 public:
  virtual ~FileViewer() = default;
  // Starts the desktop's own application for plain text on `file`, directly (no shell) with the
  // file as one argument, and does not wait for it. False when there is no such application or
  // it did not start.
  virtual bool OpenPlainText(const std::string& file) = 0;
};

// Every service the program uses; a backend's wiring fills all of them with designated
// initialisers and installs them with InstallServices, which names any it left out.
struct Services {
  MessagePump* pump = nullptr;
  ProcessControl* process = nullptr;
  MessageBoxes* boxes = nullptr;
  CursorDisplay* cursor = nullptr;
  WindowFinder* windows = nullptr;
  ScreenMetrics* screen = nullptr;
  DesktopProtection* protection = nullptr;
  SettingsStore* store = nullptr;
  RandomSource* random = nullptr;
  FileViewer* viewer = nullptr;
  int32_t platformId = 1;  // 2 would mean a system where the desktop protection does not apply
};

Services& Sys();

// The names of the services left unset ("pump", "viewer", ...), empty when every one is set.
std::vector<std::string> MissingServices(const Services& services);

// Installs `services` as Sys(). A wiring that left a service unset is a fault of the build, not
// of the user's system: it is reported on standard error with the names missing, and the
// process ends with exit code 70.
void InstallServices(const Services& services);

}  // namespace varnok
