// Stand-ins for what the scene engine calls in other parts of the program: the sound objects, the
// splash and the saver window (a window in memory).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ddraw/memory_window.h"
#include "scenes/saver_form.h"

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
  void Present(const std::shared_ptr<const ddraw::PixelMemory>& pixels, const QRegion& region,
               QPoint origin) override;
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

struct SceneDoubles {
  std::vector<SoundCall> sounds;
  int splashUnloads = 0;
  MemorySaverForm* form = nullptr;  // the one CreateSaverForm made last

  int Plays(const std::string& sound) const;
  void Reset();
};

SceneDoubles& Doubles();

}  // namespace varnok
