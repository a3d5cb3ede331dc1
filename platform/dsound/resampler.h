// Sample-rate conversion for sounds converted once, at load time: quality over speed.
#pragma once

#include <vector>

namespace varnok {

// Converts interleaved frames of `channels` channels from `inRate` to `outRate` with a windowed
// sinc filter that also removes what the lower rate cannot carry. Equal rates return the input.
// A value beyond the float range (ringing near the largest floats) is held at the largest float.
std::vector<float> Resample(const std::vector<float>& in, int channels, int inRate, int outRate);

// Mono to stereo (both sides at the mono level) or stereo to mono (the average, which cannot
// overflow).
std::vector<float> ConvertChannels(const std::vector<float>& in, int inChannels, int outChannels);

}  // namespace varnok
