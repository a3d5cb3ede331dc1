/*
 * Records what the scene engine does to its sounds and saver window so tests can inspect it
 * afterwards. One function-local SceneDoubles collects each sound call stamped with virtual time,
 * the splash unload count and the form the factory made last. Reset clears it by assigning a fresh
 * value. HandInSceneDoubles has to run before the engine creates its form or plays a sound, since
 * it installs the recording sounds, the form factory and the window-close handlers.
 */
#include "scenes/tests/scene_doubles.h"

#include <algorithm>

#include "common/end_of_run.h"
#include "common/run_state.h"
#include "platform/services.h"
#include "platform/testing/virtual_pump.h"
#include "scenes/scene_api.h"
#include "sound/sound_set.h"

namespace varnok {

SceneDoubles& Doubles() {
  static SceneDoubles doubles;
  return doubles;
}

int SceneDoubles::Plays(const std::string& sound) const {
  return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [&](const SoundCall& c) {
    return c.sound == sound && c.action == "Play";
  }));
}

void SceneDoubles::Reset() {
  *this = SceneDoubles{};
}

namespace {
// Elapsed time of the virtual pump, or 0 when the installed pump is not a VirtualPump.
uint64_t Now() {
  auto* pump = dynamic_cast<VirtualPump*>(Sys().pump);
  return pump ? pump->Elapsed() : 0;
}
}  // namespace

void TimedWindow::Present(const std::shared_ptr<const ddraw::PixelMemory>& pixels,
                          const Region& region, Point origin) {
  // The stamp is taken before the present and onPresent runs after it, so a handler that advances
  // the pump does not shift this present's own time.
  presentTimes.push_back(Now());
  MemoryWindow::Present(pixels, region, origin);
  if (onPresent) onPresent();
}

MemorySaverForm::MemorySaverForm()
    : window(Size{Sys().screen->WidthPx(), Sys().screen->HeightPx()}) {}

void MemorySaverForm::Unload() {
  log.push_back("Unload");
  TheRun().QuitRequested = true;  // its QueryUnload
}

void HandInSceneDoubles() {
  // Static, so the pointers handed in outlive each test; Reset leaves them alone.
  static RecordingSound clink("Clink"), clunk("Clunk"), gate("Gate"), torches("Torches"),
      torches1("Torches1"), wind("Wind"), wind2("Wind2"), raven("Raven"), sheep1("Sheep1"),
      sheep2("Sheep2");
  HandInSounds(
      {&clink, &clunk, &gate, &torches, &torches1, &wind, &wind2, &raven, &sheep1, &sheep2});
  SetSaverFormFactory([] {
    auto form = std::make_unique<MemorySaverForm>();
    // Only a raw pointer is kept here; the engine owns the form through the returned unique_ptr.
    Doubles().form = form.get();
    return form;
  });
  OnRunWindowClose(RunWindow::Splash, [] { ++Doubles().splashUnloads; });
  OnRunWindowClose(RunWindow::SaverWindow, [] { UnloadSaverWindow(); });
}

bool RecordingSound::Play(int32_t dwFlags) {
  Doubles().sounds.push_back({name_, "Play", dwFlags, 0, Now()});
  return true;
}

void RecordingSound::WaitForEnd() {
  // Searches from the newest record back, so only the latest Play of this sound is marked; with no
  // such play nothing changes.
  for (auto it = Doubles().sounds.rbegin(); it != Doubles().sounds.rend(); ++it) {
    if (it->sound == name_ && it->action == "Play") {
      it->hold = 1;
      return;
    }
  }
}

void RecordingSound::StopBuffer() {
  Doubles().sounds.push_back({name_, "Stop", 0, 0, Now()});
}

}  // namespace varnok
