#pragma once
// Checks and measures sound files: WAV (PCM or float) read here, Ogg Vorbis through stb_vorbis.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/Resources.h"

class AudioClip;

namespace AudioClipReader {

// Where a WAV file keeps its samples.
struct WavLayout {
  int channels;
  uint32_t frequency;
  int bits;      // 8, 16, 24 or 32
  bool isFloat;  // 32-bit float samples rather than integers
  size_t dataOffset;
  int64_t samples;  // sample frames
};

// The layout of a checked WAV file, or nothing with what is wrong in `error`.
std::optional<WavLayout> LocateWav(const std::vector<uint8_t>& bytes, std::string& error);

// The clip, or null with what is wrong in `error`.
std::shared_ptr<AudioClip> FromBytes(std::vector<uint8_t> bytes, std::string& error);
// The "audio" loader for Resources.
std::shared_ptr<Asset> Load(const std::string& file, const std::string& assetPath, LoadErrors& errors);

}  // namespace AudioClipReader
