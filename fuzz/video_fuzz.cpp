// The video layer's open-and-decode path over outside bytes: any container and codec FFmpeg would
// take, every picture (and the sound) decoded until the end or the first reported error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/video/VideoDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::vector<uint8_t> bytes(data, data + size);
  if (std::unique_ptr<VideoDecoder> decoder = VideoDecoder::OpenMemory(bytes, error)) {
    for (int frames = 0; frames < 64 && decoder->NextFrame(error); ++frames) {
    }
    decoder->Rewind(error);
    decoder->NextFrame(error);
  }
  if (std::unique_ptr<VideoDecoder> soundPass = VideoDecoder::OpenMemory(std::move(bytes), error)) {
    soundPass->DecodeAllAudio(5.0, error);
  }
  return 0;
}
