// Where there is no libsndfile (the Windows build), wave files go through the program's own
// reader.
#include "platform/dsound/riff_wave_reader.h"
#include "platform/dsound/wave_loader.h"

namespace varnok {

SharedSamples LoadWaveFile(const std::filesystem::path& file, const OutputFormat& format) {
  return LoadRiffWaveFile(file, format);
}

}  // namespace varnok
