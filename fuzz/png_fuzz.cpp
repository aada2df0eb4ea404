// Feeds arbitrary bytes to the PNG decoder the texture and sprite loaders use.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/render/PngFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  PngFile::Decode(std::string_view(reinterpret_cast<const char*>(data), size), error);
  return 0;
}
