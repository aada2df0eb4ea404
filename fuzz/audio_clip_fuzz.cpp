// Feeds arbitrary bytes to the sound-clip reader (WAV headers and chunks, Ogg Vorbis).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClipReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  AudioClipReader::FromBytes(std::vector<uint8_t>(data, data + size), error);
  return 0;
}
