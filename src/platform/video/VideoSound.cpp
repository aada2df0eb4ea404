/*
 * Copies the tail of an interleaved stereo buffer into an in-memory WAV image and hands that image
 * to an AudioClip. The header goes in field by field through the Put helpers, so the order of
 * those calls is the byte layout.
 */
#include "platform/video/VideoSound.h"

#include <cstring>
#include <string>

#include "platform/audio/AudioClip.h"

namespace VideoSound {

namespace {

void Put(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// Appends the low byte first, as WAV expects: 0x1234 in two bytes becomes 34 12.
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

std::shared_ptr<AudioClip> ClipFrom(const std::vector<int16_t>& stereo, int rate, size_t from) {
  constexpr int kChannels = 2;
  const size_t frames = stereo.size() / kChannels;
  // This test also keeps the unsigned subtraction below from wrapping.
  if (from >= frames) return nullptr;
  const size_t count = frames - from;
  const auto dataBytes = static_cast<uint32_t>(count * kChannels * sizeof(int16_t));
  std::vector<uint8_t> wav;
  wav.reserve(44 + dataBytes);
  Put(wav, "RIFF");
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
  Put(wav, 36 + dataBytes, 4);
  Put(wav, "WAVE");
  Put(wav, "fmt ");
  Put(wav, 16, 4);
  Put(wav, 1, 2);  // PCM
  Put(wav, kChannels, 2);
  Put(wav, static_cast<uint32_t>(rate), 4);
  Put(wav, static_cast<uint32_t>(rate * kChannels * 2), 4);
  Put(wav, kChannels * 2, 2);
  Put(wav, 16, 2);
  Put(wav, "data");
  Put(wav, dataBytes, 4);
  const size_t header = wav.size();
  wav.resize(header + dataBytes);
  std::memcpy(wav.data() + header, stereo.data() + from * kChannels, dataBytes);  // little-endian host
  return std::make_shared<AudioClip>(AudioClip::Encoding::Wav, std::move(wav), rate, kChannels,
                                     static_cast<int64_t>(count));
}

}  // namespace VideoSound
