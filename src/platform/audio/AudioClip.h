#pragma once
// A sound loaded from assets/ (.wav or .ogg): the file's bytes, checked and measured when it
// loads, so both audio backends know its length. The mixer backend decodes it on first play.
#include <cstdint>
#include <vector>

#include "platform/assets/Asset.h"

class AudioClip final : public Asset {
 public:
  static constexpr const char* kAssetKind = "audio";
  enum class Encoding { Wav, OggVorbis };

  AudioClip(Encoding encoding, std::vector<uint8_t> bytes, int frequency, int channels, int64_t samples)
      : _encoding(encoding), _bytes(std::move(bytes)), _frequency(frequency), _channels(channels), _samples(samples) {}

  Encoding encoding() const { return _encoding; }
  const std::vector<uint8_t>& bytes() const { return _bytes; }
  int frequency() const { return _frequency; }  // sample frames per second
  int channels() const { return _channels; }
  int64_t samples() const { return _samples; }  // sample frames
  float length() const { return static_cast<float>(static_cast<double>(_samples) / _frequency); }

 private:
  Encoding _encoding;
  std::vector<uint8_t> _bytes;
  int _frequency;
  int _channels;
  int64_t _samples;
};
