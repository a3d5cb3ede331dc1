// What every wave file reader does around its decoding: the checks on the sound's shape and size
// and the conversion of the decoded samples to the output format, so that a sound loads the same
// and fails with the same error whichever reader decoded it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dsound/output_format.h"

namespace varnok {

// Raises DSERR_BADFORMAT with the file's name and `why` in the detail.
[[noreturn]] void BadWave(const std::filesystem::path& file, const std::string& why);

// Mono or stereo at a usual rate; anything else raises DSERR_BADFORMAT.
void CheckWaveShape(const std::filesystem::path& file, int channels, int rate);

// Raises DSERR_BADFORMAT when `frames` of the file would take more than kMaxWaveBytes as decoded
// or once converted to `format`.
void CheckWaveLength(const std::filesystem::path& file, size_t frames, int channels, int rate,
                     const OutputFormat& format);

// Interleaved samples at the file's rate and channel count, as the output format's samples:
// resampled, mixed down to mono for a mono output. Every sample put out is finite: non-finite
// input is silenced, and a mix or a filtered value beyond the float range is held at its largest
// value. No samples at all raises DSERR_BADFORMAT.
SharedSamples ConvertWave(const std::filesystem::path& file, std::vector<float> decoded,
                          int channels, int rate, const OutputFormat& format);

}  // namespace varnok
