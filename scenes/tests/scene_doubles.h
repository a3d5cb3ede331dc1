// What the tests hand in to the scene engine in place of the program's parts: recording sounds,
// a count of splash unloads, and the saver window (a window in memory).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ddraw/memory_window.h"
#include "scenes/saver_form.h"
#include "sound/cls_sound.h"

namespace varnok {

struct SoundCall {
  std::string sound;   // "Raven", "Clunk", "Wind2", ...
  std::string action;  // "Play" or "Stop"
  int32_t flags = 0;
  int16_t hold = 0;
  uint64_t atMs = 0;
};

// A window in memory that also notes when each present arrived.
class TimedWindow : public ddraw::MemoryWindow {
 public:
  using MemoryWindow::MemoryWindow;
  void Present(const std::shared_ptr<const ddraw::PixelMemory>& pixels, const Region& region,
               Point origin) override;
  std::vector<uint64_t> presentTimes;
  std::function<void()> onPresent;
};

class MemorySaverForm : public SaverForm {
 public:
  MemorySaverForm();
  void Load() override { log.push_back("Load"); }
  void Show() override { log.push_back("Show"); }
  void MakeTopMost() override { log.push_back("MakeTopMost"); }
  void Unload() override;
  ddraw::WindowHandle hWnd() override { return window.Handle(); }

  TimedWindow window;
  std::vector<std::string> log;
};

// A sound that records what is done to it. A wait for its end marks the play it follows as held.
class RecordingSound : public SoundObject {
 public:
  explicit RecordingSound(const char* name) : name_(name) {}
  bool Play(int32_t dwFlags) override;
  void WaitForEnd() override;
  void StopBuffer() override;

 private:
  const char* name_;
};

struct SceneDoubles {
  std::vector<SoundCall> sounds;
  int splashUnloads = 0;
  MemorySaverForm* form = nullptr;  // the one CreateSaverForm made last

  int Plays(const std::string& sound) const;
  void Reset();
};

SceneDoubles& Doubles();

// Hands the recording sounds, the window in memory and the splash count to the scene engine, and
// registers them as the closers of the run's windows.
void HandInSceneDoubles();

}  // namespace varnok
