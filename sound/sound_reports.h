// The texts of the sound reports. Lines are separated by a lone carriage return.
#pragma once

#include <cstdint>
#include <string>

namespace varnok {

inline constexpr const char* kMissingSoundText =
    "Could not find a sound file. It's possible the files in the screen saver's directory have "
    "been deleted or corrupted. Please re-install this product.";

inline constexpr const char* kDisableSoundHint =
    "It is still possible to run this screen saver by disabling the sound features in the screen "
    "saver's settings window accessible via the Win95 'Display Properies' window.";

// The message of a failed device creation (a missing device has its own second line).
std::string InitSoundReport(int32_t number, int16_t sref);
// The report of a sound that could not be loaded, for any error but a missing file.
std::string OpenSoundReport(int32_t number, int16_t sref, const std::string& waveFile);

}  // namespace varnok
