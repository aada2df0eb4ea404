/*
 * Builds a complete WAV file from the captured samples in one string, then writes it to disk at
 * once.
 */
#include "platform/audio/AudioMixdown.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace {

// Lowest byte first on any host, as WAV needs: 22050 (0x5622) in 4 bytes is 22 56 00 00.
void Put(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

bool AudioMixdown::WriteWav(const std::string& path, std::string& error) const {
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  // Counts what follows this field: 44 header bytes less the first 8, plus the samples.
  Put(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, 1, 2);  // mono
  Put(out, kRate, 4);
  Put(out, kRate * 2, 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  out += "data";
  Put(out, dataBytes, 4);
  for (const float s : samples) {
    // Clamping first keeps the product within int16_t: 1.5 gives 32767.
    const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    Put(out, static_cast<uint16_t>(v), 2);
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  file.close();
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}
