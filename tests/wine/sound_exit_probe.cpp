// Ends the process the way the program ends a run (the Windows services' EndProcess) while a
// sound plays through the DirectSound output. Run many times by scripts/stress-wine-sound-exit.sh,
// which counts the runs that end by a signal.
//   sound_exit_probe.exe MS
// Exit code 0 after MS milliseconds of sound; 3 when there is no sound device.
#include <cmath>
#include <cwchar>
#include <memory>

#include "platform/dsound/audio_output.h"
#include "platform/dsound/dsound_flags.h"
#include "platform/dsound/sound_buffer.h"
#include "platform/system_calls.h"
#include "platform/win32/win32_services.h"
#include "platform/win32/win_api.h"

int wmain(int argc, wchar_t** argv) {
  using namespace varnok;
  const DWORD ms = argc > 1 ? std::wcstoul(argv[1], nullptr, 10) : 300;
  InstallWin32Services();
  std::unique_ptr<AudioOutput> output = MakeAudioOutput();
  OutputFormat format;
  if (output->Open(format) != 0) return 3;
  auto mixer = std::make_shared<Mixer>(format);
  output->Start(mixer);
  auto tone = std::make_shared<SampleData>();
  tone->channels = 1;
  tone->samples.resize(static_cast<size_t>(format.rate));
  for (size_t i = 0; i < tone->samples.size(); ++i) {
    tone->samples[i] =
        static_cast<float>(0.3 * std::sin(2 * 3.14159265358979 * 440 * i / format.rate));
  }
  SoundBuffer sound(mixer, tone, -1000);
  sound.Play(0, 0, kDsbPlayLooping);
  Sleep(ms);
  // Neither the output nor the device is taken down here, as at the end of a run.
  (void)output.release();
  EndProcess(0);
}
