/*
 * Decodes a clip's WAV or Ogg Vorbis bytes, averages the channels of each frame and resamples the
 * result to the requested rate. DecodeMono picks the decoder by the clip's encoding; both signal
 * failure with an empty vector and an error text that completes a sentence starting with the
 * sound's path.
 */
#include "platform/audio/AudioClipDecoder.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipReader.h"
#include "platform/core/Debug.h"

namespace {

// One little-endian sample of `bits` at p, as -1..1.
float ReadSample(const uint8_t* p, int bits, bool isFloat) {
  switch (bits) {
    case 8:
      // 8-bit WAV samples are unsigned with silence at 128, so 0 gives -1 and 192 gives 0.5.
      return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16:
      return static_cast<float>(static_cast<int16_t>(p[0] | (p[1] << 8))) / 32768.0f;
    case 24: {
      // Places the three bytes at the top of the 32-bit value so that their sign bit becomes its
      // sign: bytes 00 00 80 give -1.
      const int32_t v = (p[0] << 8) | (p[1] << 16) | (static_cast<int32_t>(p[2]) << 24);
      return static_cast<float>(v) / 2147483648.0f;
    }
    default: {
      uint32_t raw = 0;
      std::memcpy(&raw, p, 4);
      if (!isFloat) return static_cast<float>(static_cast<int32_t>(raw)) / 2147483648.0f;
      float v = 0.0f;
      std::memcpy(&v, &raw, 4);
      return v;
    }
  }
}

std::vector<float> WavMono(const AudioClip& clip, std::string& error) {
  const std::optional<AudioClipReader::WavLayout> layout = AudioClipReader::LocateWav(clip.bytes(), error);
  if (!layout) return {};
  const size_t width = static_cast<size_t>(layout->bits / 8);
  const uint8_t* data = clip.bytes().data() + layout->dataOffset;
  std::vector<float> mono(static_cast<size_t>(layout->samples));
  for (size_t frame = 0; frame < mono.size(); ++frame) {
    float sum = 0.0f;
    for (int c = 0; c < layout->channels; ++c) {
      // Samples are interleaved: in 16-bit stereo, frame 3 channel 1 starts at byte (3 * 2 + 1) *
      // 2 = 14 of the data.
      sum += ReadSample(data + (frame * layout->channels + c) * width, layout->bits, layout->isFloat);
    }
    mono[frame] = sum / static_cast<float>(layout->channels);
  }
  return mono;
}

std::vector<float> OggMono(const AudioClip& clip, std::string& error) {
  int channels = 0, rate = 0;
  short* interleaved = nullptr;
  const int frames = stb_vorbis_decode_memory(clip.bytes().data(), static_cast<int>(clip.bytes().size()), &channels,
                                              &rate, &interleaved);
  if (frames <= 0 || channels <= 0) {
    // The decoder allocates this buffer with malloc and the caller owns it, so both exits free it.
    std::free(interleaved);
    error = "cannot be decoded as Ogg Vorbis";
    return {};
  }
  std::vector<float> mono(static_cast<size_t>(frames));
  for (size_t frame = 0; frame < mono.size(); ++frame) {
    float sum = 0.0f;
    for (int c = 0; c < channels; ++c) sum += static_cast<float>(interleaved[frame * channels + c]) / 32768.0f;
    mono[frame] = sum / static_cast<float>(channels);
  }
  std::free(interleaved);
  return mono;
}

std::vector<float> Resample(const std::vector<float>& in, int from, int to) {
  if (from == to || in.empty()) return in;
  // Input samples per output sample. From 22050 to 44100 Hz the step is 0.5, so 4 samples become
  // 8.
  const double step = static_cast<double>(from) / to;
  std::vector<float> out(static_cast<size_t>(static_cast<double>(in.size()) / step));
  for (size_t i = 0; i < out.size(); ++i) {
    const double at = static_cast<double>(i) * step;
    const size_t a = static_cast<size_t>(at);
    // The last outputs can lie past the final input sample: in that example output 7 reads
    // position 3.5, where b is held at 3 and the last value repeats.
    const size_t b = std::min(a + 1, in.size() - 1);
    const float t = static_cast<float>(at - static_cast<double>(a));
    out[i] = in[a] + (in[b] - in[a]) * t;
  }
  return out;
}

}  // namespace

namespace AudioClipDecoder {

std::vector<float> DecodeMono(const AudioClip& clip, int rate) {
  std::string error;
  const std::vector<float> mono = clip.encoding() == AudioClip::Encoding::Wav ? WavMono(clip, error) : OggMono(clip, error);
  if (mono.empty()) {
    Debug::LogError("Sound '" + clip.path() + "' " + error);
    return {};
  }
  return Resample(mono, clip.frequency(), rate);
}

}  // namespace AudioClipDecoder
