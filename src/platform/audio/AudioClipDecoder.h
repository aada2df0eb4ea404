#pragma once
// Turns a clip's file bytes into mono float samples at a chosen rate, for mixing in memory.
#include <vector>

class AudioClip;

namespace AudioClipDecoder {

// Channels averaged, resampled linearly to `rate`; empty (logged) when the bytes cannot be decoded.
std::vector<float> DecodeMono(const AudioClip& clip, int rate);

}  // namespace AudioClipDecoder
