// Test doubles for every service, installed together for the lifetime of a FakePlatform.
// Time is virtual; ending the process throws ProcessEnded; message boxes are recorded.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/services.h"
#include "platform/testing/virtual_pump.h"

namespace varnok {

struct ProcessEnded {
  int exitCode;
};

class FakeProcess : public ProcessControl {
 public:
  [[noreturn]] void EndProcess(int exitCode) override { throw ProcessEnded{exitCode}; }
};

struct ShownBox {
  std::string text;
  int flags;
  std::string title;
  uint64_t atMs;  // virtual time when shown
};

class FakeBoxes : public MessageBoxes {
 public:
  explicit FakeBoxes(VirtualPump& pump) : pump_(pump) {}
  int Show(const std::string& text, int flags, const std::string& title) override;
  std::vector<ShownBox> shown;
  // Runs while the box is "open" (its caption is then visible to WindowFinder).
  std::function<void(const ShownBox&)> whileOpen;
  std::vector<std::string> openTitles;

 private:
  VirtualPump& pump_;
};

class FakeCursor : public CursorDisplay {
 public:
  void SetVisible(bool v) override { visible = v; }
  bool visible = true;
};

class FakeWindows : public WindowFinder {
 public:
  explicit FakeWindows(FakeBoxes& boxes) : boxes_(boxes) {}
  bool Exists(const std::string& caption) override;
  std::set<std::string> captions;

 private:
  FakeBoxes& boxes_;
};

class FakeScreen : public ScreenMetrics {
 public:
  int WidthPx() override { return width; }
  int HeightPx() override { return height; }
  int width = 1024;
  int height = 768;
};

class FakeProtection : public DesktopProtection {
 public:
  void SetScreenSaverRunning(bool on) override { calls.push_back(on); }
  std::vector<bool> calls;
};

class MemoryStore : public SettingsStore {
 public:
  std::string GetSetting(const std::string& app, const std::string& section,
                         const std::string& key) override;
  void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                   const std::string& value) override;
  void SaveSettings(const std::string& app, const std::string& section,
                    const std::vector<std::pair<std::string, std::string>>& values) override;
  std::map<std::string, std::string> values;  // key -> text, for the program's one section
  std::vector<std::string> writes;            // "key=value" in write order
  int commits = 0;                            // calls that stored values, one or several
};

// Plays back given values, then a fixed sequence.
class ScriptedRandom : public RandomSource {
 public:
  void SeedFromClock() override { ++seeds; }
  float Next() override;
  std::vector<float> script;
  size_t pos = 0;
  int seeds = 0;
  uint32_t state = 12345;
};

// Records the files handed to the desktop's viewer; by default there is none.
class FakeViewer : public FileViewer {
 public:
  bool OpenPlainText(const std::string& file) override {
    opened.push_back(file);
    return starts;
  }
  bool starts = false;
  std::vector<std::string> opened;
};

class FakePlatform {
 public:
  FakePlatform();
  ~FakePlatform();
  FakePlatform(const FakePlatform&) = delete;
  FakePlatform& operator=(const FakePlatform&) = delete;

  VirtualPump pump;
  FakeProcess process;
  FakeBoxes boxes{pump};
  FakeCursor cursor;
  FakeWindows windows{boxes};
  FakeScreen screen;
  FakeProtection protection;
  MemoryStore store;
  ScriptedRandom random;
  FakeViewer viewer;

 private:
  Services saved_;
};

}  // namespace varnok
