#pragma once
// A video's sound as a clip the audio layer plays: 16-bit stereo samples wrapped in a WAV image.
#include <cstdint>
#include <memory>
#include <vector>

class AudioClip;

namespace VideoSound {

// The sound from sample frame `from` to the end; null when nothing is left.
std::shared_ptr<AudioClip> ClipFrom(const std::vector<int16_t>& stereo, int rate, size_t from);

}  // namespace VideoSound
