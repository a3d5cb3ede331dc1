#include <cstdio>

#include "common/build_config.h"
#include "common/helpers.h"
#include "common/preferences.h"
#include "platform/errors.h"
#include "platform/services.h"
#include "platform/system_calls.h"
#include "settings/read_ini_file.h"
#include "sound/sound_device.h"
#include "sound/sound_reports.h"

namespace varnok {

std::unique_ptr<DirectSound> SoundDevice;
int16_t SRef = 0;

namespace {

// A run ends the process at once, but the toolkit may end it through exit() (when the display
// goes away), which destroys globals: the device is then left to the system, as the audio
// library's own globals may already be gone and its thread still runs.
struct LeaveDeviceAtExit {
  ~LeaveDeviceAtExit() { (void)SoundDevice.release(); }
} leaveDeviceAtExit;

void InitSoundFailed(const VbError& e) {
  SoundDevice.reset();
  Prefs().Settings.SoundEnabled = 0;
  // Another program holds the device: stay quiet this run and try again the next.
  if (e.number() == kDsErrAllocated) return;
  if (!e.detail().empty()) std::fprintf(stderr, "varnok-saver: %s\n", e.detail().c_str());
  SaveSoundDisabled();
  ShowMouse();
  MsgBox(InitSoundReport(e.number(), SRef), kMbOk, kAppTitle);
  HideMouse();
}

}  // namespace

void InitSound(int32_t hWnd) {
  SRef = 1;
  try {
    if (SoundDevice) {
      Prefs().Settings.SoundEnabled = 1;
      return;
    }
    SRef = 2;
    SoundDevice = DirectSoundCreate();
    SRef = 3;
    SoundDevice->SetCooperativeLevel(hWnd, kDsSclNormal);
  } catch (const VbError& e) {
    InitSoundFailed(e);
  }
}

}  // namespace varnok
