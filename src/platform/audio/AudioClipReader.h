#pragma once
// Checks and measures sound files: WAV (PCM or float) read here, Ogg Vorbis through stb_vorbis.
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Resources.h"

class AudioClip;

namespace AudioClipReader {

// The clip, or null with what is wrong in `error`.
std::shared_ptr<AudioClip> FromBytes(std::vector<uint8_t> bytes, std::string& error);
// The "audio" loader for Resources.
std::shared_ptr<Asset> Load(const std::string& file, const std::string& assetPath, LoadErrors& errors);

}  // namespace AudioClipReader
