#pragma once
// Writes small WAV files for the audio tests: a sine tone as 16-bit PCM, and the pieces to build
// damaged ones.
#include <cmath>
#include <cstdint>
#include <string>

namespace WavBytes {

inline void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void Put16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

// The "fmt " chunk of a file with these properties.
inline std::string FormatChunk(uint16_t encoding, uint16_t channels, uint32_t frequency, uint16_t bits) {
  std::string out = "fmt ";
  Put32(out, 16);
  Put16(out, encoding);
  Put16(out, channels);
  Put32(out, frequency);
  const uint16_t block = static_cast<uint16_t>(channels * bits / 8);
  Put32(out, frequency * block);
  Put16(out, block);
  Put16(out, bits);
  return out;
}

inline std::string Riff(const std::string& chunks) {
  std::string out = "RIFF";
  Put32(out, static_cast<uint32_t>(4 + chunks.size()));
  return out + "WAVE" + chunks;
}

// A mono 16-bit tone of `seconds`.
inline std::string Tone(float seconds, uint32_t frequency = 8000) {
  const auto samples = static_cast<uint32_t>(std::lround(seconds * static_cast<float>(frequency)));
  std::string data = "data";
  Put32(data, samples * 2);
  for (uint32_t i = 0; i < samples; ++i) {
    Put16(data, static_cast<uint16_t>(static_cast<int16_t>(8000.0 * std::sin(i * 0.3))));
  }
  return Riff(FormatChunk(1, 1, frequency, 16) + data);
}

}  // namespace WavBytes
