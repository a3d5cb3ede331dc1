/*
 * Keeps one process-wide output factory; MakeAudioOutput calls it when it is set and otherwise
 * returns a ClockedOutput.
 */
#include "platform/dsound/audio_output.h"

#include "platform/dsound/clocked_output.h"

namespace varnok {

namespace {
AudioOutputFactory& Factory() {
  static AudioOutputFactory factory;
  return factory;
}
}  // namespace

void SetAudioOutputFactory(AudioOutputFactory factory) {
  Factory() = std::move(factory);
}

std::unique_ptr<AudioOutput> MakeAudioOutput() {
  if (Factory()) return Factory()();
  return std::make_unique<ClockedOutput>();
}

}  // namespace varnok
