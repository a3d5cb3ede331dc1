/*
 * Creates the device by opening the chosen output and starting it on a new mixer, which every
 * buffer it makes shares. Tests can queue a one-shot error for a named operation, which is raised
 * when that operation is next called.
 */
#include "platform/dsound/direct_sound.h"

#include <map>

#include "platform/dsound/wave_loader.h"
#include "platform/errors.h"
#include "platform/files/install_files.h"

namespace varnok {

DirectSound::DirectSound(std::unique_ptr<AudioOutput> output, const OutputFormat& format)
    : mixer_(std::make_shared<Mixer>(format)), output_(std::move(output)) {
  // The output gets the mixer before any buffer exists, so it can install its hooks first.
  output_->Start(mixer_);
}

DirectSound::~DirectSound() = default;

namespace {
// Maps each operation name to the error it raises next; setting a name again replaces its pending
// number.
std::map<std::string, int32_t>& InjectedFailures() {
  static std::map<std::string, int32_t> failures;
  return failures;
}
void RaiseInjected(const std::string& op) {
  auto it = InjectedFailures().find(op);
  if (it == InjectedFailures().end()) return;
  const int32_t number = it->second;
  // The entry is erased before raising, so only the next call fails.
  InjectedFailures().erase(it);
  RaiseError(number, op + " failed (injected)");
}
}  // namespace

void FailNextSoundCall(const std::string& op, int32_t number) {
  InjectedFailures()[op] = number;
}

void DirectSound::SetCooperativeLevel(int32_t, int32_t level) {
  // An injected failure is raised before the level is checked; levels 0 and 5 raise
  // kDdErrInvalidParams.
  RaiseInjected("SetCooperativeLevel");
  if (level < 1 || level > 4) RaiseError(kDdErrInvalidParams);
}

std::shared_ptr<SoundBuffer> DirectSound::CreateSoundBufferFromFile(const std::string& path) {
  const auto file = ResolveInstallFile(path);
  return std::make_shared<SoundBuffer>(mixer_, LoadWaveFile(file, mixer_->Format()));
}

std::shared_ptr<SoundBuffer> DirectSound::DuplicateSoundBuffer(const SoundBuffer& original) {
  RaiseInjected("DuplicateSoundBuffer");
  return std::make_shared<SoundBuffer>(original.MixerOf(), original.Samples(),
                                       original.GetVolume());
}

std::unique_ptr<DirectSound> DirectSoundCreate() {
  std::unique_ptr<AudioOutput> output = MakeAudioOutput();
  OutputFormat format;
  // Open fills `format` only on success, and any nonzero result is raised before a device is
  // built.
  if (const int32_t result = output->Open(format); result != 0) RaiseError(result);
  return std::make_unique<DirectSound>(std::move(output), format);
}

}  // namespace varnok
