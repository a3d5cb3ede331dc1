/*
 * Records the saver parts' calls into one process-wide log and prepares a recorded run for the
 * input and end-of-run tests. Doubles() returns a function-local static log that StartRecordedRun
 * resets; each logging RecordingParts method appends its name, and UnloadSaverWindow also sets
 * QuitRequested, which FramePass reads to stop the frame loop.
 */
#include "startup/tests/recording_parts.h"

#include <algorithm>

#include "common/end_of_run.h"
#include "common/preferences.h"
#include "common/run_state.h"
#include "platform/fresh_process.h"
#include "startup/saver_input.h"

namespace varnok {

SceneSoundLog& Doubles() {
  static SceneSoundLog log;
  return log;
}

int SceneSoundLog::Count(const std::string& name) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

namespace {
void Log(const char* name) {
  Doubles().calls.emplace_back(name);
}
}  // namespace

void RecordingParts::PickAScene() {
  Log("PickAScene");
  // The hook lets a test send input from inside a scene change.
  if (Doubles().onPickAScene) Doubles().onPickAScene();
}
void RecordingParts::UpdatePrimary() {
  Log("UpdatePrimary");
}
bool RecordingParts::FramePass() {
  return !TheRun().QuitRequested;
}
void RecordingParts::MakeSaverTopMost() {
  Log("MakeSaverTopMost");
}
void RecordingParts::UnloadSaverWindow() {
  Log("UnloadSaverWindow");
  TheRun().QuitRequested = true;
}
void RecordingParts::AdjustBackgroundVolume() {
  Log("AdjustBackgroundVolume");
}
void RecordingParts::PlayClink() {
  Log("Clink");
}

void StartRecordedRun() {
  static RecordingParts parts;
  ResetToFreshProcess();
  Doubles().Reset();
  UseSaverParts(parts);
  OnRunWindowClose(RunWindow::SaverWindow, [] { parts.UnloadSaverWindow(); });
  SaverWindow_Load();
  TheRun().KeepOnTop = true;
  Prefs().BackgroundVolume = -1000;
}

}  // namespace varnok
