// The program's own wave file reader, for a platform without libsndfile (Windows).
#pragma once

#include <filesystem>

#include "platform/dsound/output_format.h"

namespace varnok {

// Reads a RIFF/WAVE file of integer PCM (8-bit unsigned, 16-, 24- and 32-bit signed, or any
// width up to 32 bits in those containers) or IEEE float (32 or 64 bits), also as
// WAVE_FORMAT_EXTENSIBLE; mono or stereo. Chunks it does not know are skipped, odd-sized ones
// with their pad byte. A data chunk that claims more than the file holds gives what the file
// holds. Samples are scaled as libsndfile scales them (a 16-bit value by 1/32768). Failures as
// LoadWaveFile's: 75 when the file cannot be opened, DSERR_BADFORMAT for anything it cannot
// read (compressed encodings included) and for a sound over kMaxWaveBytes.
SharedSamples LoadRiffWaveFile(const std::filesystem::path& file, const OutputFormat& format);

}  // namespace varnok
