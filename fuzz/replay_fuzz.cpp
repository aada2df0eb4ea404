// Whatever bytes a replay file holds, reading it must not fault, and what reads must write back to
// bytes that read again and write back unchanged. An odd first byte makes the rest a body whose
// checksum the harness appends, so the fuzzer gets past the checksum into the fields.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <variant>

#include "platform/input/InputRecording.h"

namespace {

std::string WithChecksum(std::string_view body) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : body) hash = (hash ^ static_cast<uint8_t>(c)) * 0x100000001b3ull;
  std::string bytes(body);
  bytes.append(reinterpret_cast<const char*>(&hash), sizeof(hash));
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string bytes = (data[0] & 1) != 0 ? WithChecksum(rest) : std::string(rest);
  const auto parsed = InputRecording::Parse(bytes);
  if (const auto* recording = std::get_if<InputRecording>(&parsed)) {
    const std::string written = recording->Serialize();
    const auto again = InputRecording::Parse(written);
    const auto* reread = std::get_if<InputRecording>(&again);
    if (!reread || reread->Serialize() != written) __builtin_trap();
  }
  return 0;
}
