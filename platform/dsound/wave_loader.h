// Reading a wave file into the output format of a sound device.
#pragma once

#include <cstddef>
#include <filesystem>

#include "platform/dsound/output_format.h"

namespace varnok {

// Decodes the whole file and converts it to `format`. The desktop build decodes with libsndfile
// (8-, 16-, 24- and 32-bit PCM, float, the usual compressed encodings); the Windows build with
// the program's own reader (riff_wave_reader.h: PCM and float only). Mono or stereo. A file that
// cannot be opened raises 75; one that is not a readable wave file, has an unusual rate or
// channel count, or holds no sound raises DSERR_BADFORMAT, and so does one that would take more
// than kMaxWaveBytes once converted. The reason goes into the error's detail.
inline constexpr size_t kMaxWaveBytes = size_t{32} << 20;
SharedSamples LoadWaveFile(const std::filesystem::path& file, const OutputFormat& format);

}  // namespace varnok
