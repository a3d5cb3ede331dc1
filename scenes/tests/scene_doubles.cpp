#include "scenes/tests/scene_doubles.h"

#include <algorithm>

#include "about/splash.h"
#include "platform/services.h"
#include "platform/virtual_pump.h"
#include "scenes/scene_api.h"
#include "sound/sound_set.h"
#include "startup/run_state.h"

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
uint64_t Now() {
  auto* pump = dynamic_cast<VirtualPump*>(Sys().pump);
  return pump ? pump->Elapsed() : 0;
}
}  // namespace

void TimedWindow::Present(const std::shared_ptr<const ddraw::PixelMemory>& pixels,
                          const QRegion& region, QPoint origin) {
  presentTimes.push_back(Now());
  MemoryWindow::Present(pixels, region, origin);
  if (onPresent) onPresent();
}

MemorySaverForm::MemorySaverForm()
    : window(QSize(Sys().screen->WidthPx(), Sys().screen->HeightPx())) {}

void MemorySaverForm::Unload() {
  log.push_back("Unload");
  TheRun().QuitRequested = true;  // its QueryUnload
}

std::unique_ptr<SaverForm> CreateSaverForm() {
  auto form = std::make_unique<MemorySaverForm>();
  Doubles().form = form.get();
  return form;
}

// The splash.
void UnloadSplash() {
  ++Doubles().splashUnloads;
}

// The sounds.
class SoundBuffer {};
clsSound::clsSound() = default;
clsSound::~clsSound() = default;

namespace {
std::string NameOf(const clsSound* s) {
  const std::pair<const clsSound*, const char*> names[] = {
      {&SndClink, "Clink"},     {&SndClunk, "Clunk"},       {&SndGate, "Gate"},
      {&SndTorches, "Torches"}, {&SndTorches1, "Torches1"}, {&SndWind, "Wind"},
      {&SndWind2, "Wind2"},     {&SndRaven, "Raven"},       {&SndSheep1, "Sheep1"},
      {&SndSheep2, "Sheep2"}};
  for (const auto& [p, n] : names)
    if (p == s) return n;
  return "?";
}
}  // namespace

void clsSound::Play(int32_t dwFlags, int16_t SoundHold) {
  Doubles().sounds.push_back({NameOf(this), "Play", dwFlags, SoundHold, Now()});
  if (SoundHold) UpdatePrimary();
}
void clsSound::StopBuffer() {
  Doubles().sounds.push_back({NameOf(this), "Stop", 0, 0, Now()});
}

}  // namespace varnok
