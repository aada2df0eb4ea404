/*
 * Checks a WAV or Ogg Vorbis file and measures its length before wrapping the unchanged bytes in
 * an AudioClip. Load reads the file and passes it to FromBytes, which picks a reader by the first
 * four bytes. WAV length comes from the chunk sizes, Ogg length from a full trial decode. Each
 * step reports failure through an error text phrased to follow the file's name, and Load adds it
 * to the LoadErrors.
 */
#include "platform/audio/AudioClipReader.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "platform/assets/LoadErrors.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/VorbisHeaders.h"

namespace {

constexpr size_t kMaxFileBytes = 256u << 20;  // far beyond any game sound; stb takes an int length
// The mixer decodes a whole clip into the device's format on first play (a 1 kHz mono file grows
// a hundredfold), so a clip's length is what bounds that memory: ten minutes at most.
constexpr int64_t kMaxSeconds = 600;
// All the Ogg decoder may allocate for one clip; its tables for real files take a fraction.
constexpr int kVorbisArenaBytes = 4 << 20;

std::optional<std::string> LengthProblem(int64_t samples, uint32_t frequency) {
  // Multiplying in 64 bits avoids both overflow and rounding. At 44100 Hz the limit is 26460000
  // frames, and exactly that many still pass.
  if (samples <= kMaxSeconds * static_cast<int64_t>(frequency)) return std::nullopt;
  return "lasts more than " + std::to_string(kMaxSeconds) + " s, the longest sound accepted";
}

uint32_t Read32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// False when fewer than four bytes remain at the offset, so callers can probe short files without
// a size check of their own.
bool HasTag(const std::vector<uint8_t>& bytes, size_t at, const char* tag) {
  return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

constexpr uint16_t kPcmEncoding = 1, kFloatEncoding = 3, kExtensibleEncoding = 0xFFFE;

// The format chunk's fields in file order, leaving out the byte rate between frequency and
// blockAlign.
struct WavFormat {
  uint16_t encoding;
  uint16_t channels;
  uint32_t frequency;
  uint16_t blockAlign;
  uint16_t bits;
};

std::optional<std::string> CheckFormat(const WavFormat& f) {
  if (f.encoding != kPcmEncoding && f.encoding != kFloatEncoding && f.encoding != kExtensibleEncoding) {
    return "uses encoding " + std::to_string(f.encoding) + "; only PCM and float samples are supported";
  }
  if (f.channels < 1 || f.channels > 8) return "has " + std::to_string(f.channels) + " channels (1 to 8 are supported)";
  if (f.frequency < 1000 || f.frequency > 384000) return "has a sample rate of " + std::to_string(f.frequency) + " Hz";
  if (f.bits != 8 && f.bits != 16 && f.bits != 24 && f.bits != 32) return "has " + std::to_string(f.bits) + "-bit samples";
  // Stereo 16-bit must give 2 * 16 / 8 = 4. With the checks above this also guarantees a nonzero
  // blockAlign, which LocateWav divides by.
  if (f.blockAlign != f.channels * f.bits / 8) return "has a block size that does not match its channels and sample size";
  return std::nullopt;
}

std::shared_ptr<AudioClip> ReadWav(std::vector<uint8_t> bytes, std::string& error) {
  const std::optional<AudioClipReader::WavLayout> layout = AudioClipReader::LocateWav(bytes, error);
  if (!layout) return nullptr;
  if (const auto problem = LengthProblem(layout->samples, layout->frequency)) {
    error = *problem;
    return nullptr;
  }
  // The layout holds an offset and numbers, no pointers, so it stays valid when the bytes move
  // into the clip.
  return std::make_shared<AudioClip>(AudioClip::Encoding::Wav, std::move(bytes), static_cast<int>(layout->frequency),
                                     layout->channels, layout->samples);
}

// Decodes the whole stream once, inside a fixed arena, to count its real frames: the length a
// stream states in its last page may be anything.
int64_t CountFrames(stb_vorbis* vorbis, int64_t limit) {
  int64_t frames = 0;
  int channels = 0;
  float** outputs = nullptr;
  // Stops at the first block that passes the limit, so a very long stream is not decoded to its
  // end. The count returned is then above the limit, which is how LengthProblem recognises it.
  while (frames <= limit) {
    const int decoded = stb_vorbis_get_frame_float(vorbis, &channels, &outputs);
    if (decoded <= 0) break;
    frames += decoded;
  }
  return frames;
}

std::shared_ptr<AudioClip> ReadOgg(std::vector<uint8_t> bytes, std::string& error) {
  // Half the arena at most, so the decoder's own state still fits beside the comments.
  auto problem = VorbisHeaders::CommentProblem(bytes, kVorbisArenaBytes / 2);
  // Both header checks run before the decoder opens the stream; the first problem found is the one
  // reported.
  if (!problem) problem = VorbisHeaders::SetupProblem(bytes);
  if (problem) {
    error = *problem;
    return nullptr;
  }
  // With a caller-supplied buffer the decoder allocates from it alone and fails with
  // VORBIS_outofmem when it runs out. The arena must outlive the decoder.
  std::vector<char> arena(kVorbisArenaBytes);
  const stb_vorbis_alloc alloc{arena.data(), kVorbisArenaBytes};
  int code = 0;
  // The decoder reads `bytes` in place, so they may be moved into the clip only after the close
  // below. The int cast fits because FromBytes has capped the size.
  stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, &alloc);
  if (!vorbis) {
    error = code == VORBIS_outofmem ? "needs more decoder memory than a sound may take"
                                    : "is not a readable Ogg Vorbis stream (decoder error " + std::to_string(code) + ")";
    return nullptr;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
  // A zero rate would make the limit zero and the length meaningless, so it is treated as having
  // no samples.
  const int64_t samples = info.sample_rate == 0 ? 0 : CountFrames(vorbis, kMaxSeconds * int64_t{info.sample_rate});
  // Closed before the checks that follow, so none of their early returns has to do it.
  stb_vorbis_close(vorbis);
  if (samples <= 0) {
    error = "has no samples";
    return nullptr;
  }
  if (info.channels < 1 || info.channels > 8) {
    error = "has " + std::to_string(info.channels) + " channels (1 to 8 are supported)";
    return nullptr;
  }
  if (const auto problem = LengthProblem(samples, info.sample_rate)) {
    error = *problem;
    return nullptr;
  }
  return std::make_shared<AudioClip>(AudioClip::Encoding::OggVorbis, std::move(bytes), static_cast<int>(info.sample_rate),
                                     info.channels, samples);
}

}  // namespace

namespace AudioClipReader {

// Walks the RIFF chunks for "fmt " and "data".
std::optional<WavLayout> LocateWav(const std::vector<uint8_t>& bytes, std::string& error) {
  // Bytes 0 to 3 are "RIFF", already matched by FromBytes, and 4 to 7 a size that is not used
  // here; the form name follows at 8.
  if (!HasTag(bytes, 8, "WAVE")) {
    error = "is a RIFF file but not a WAVE one";
    return std::nullopt;
  }
  std::optional<WavFormat> format;
  bool isFloat = false;
  // Chunks start after the 12-byte RIFF header, and each needs 8 bytes for its tag and size.
  // Chunks with other tags are skipped.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint8_t* chunk = bytes.data() + at;
    // Held in 64 bits so that the bounds check below cannot wrap around with a size near 4 GiB,
    // even where size_t has 32 bits.
    const uint64_t size = Read32(chunk + 4);
    if (at + 8 + size > bytes.size()) {
      error = "is cut short: its '" + std::string(reinterpret_cast<const char*>(chunk), 4) + "' chunk runs past the end";
      return std::nullopt;
    }
    if (HasTag(bytes, at, "fmt ")) {
      // The fields read below fill 16 bytes; a shorter chunk ends the walk and gets the message
      // after the loop.
      if (size < 16) break;
      // The chunk body starts at offset 8. The four bytes at 16 are the byte rate, which is
      // skipped.
      format = WavFormat{Read16(chunk + 8), Read16(chunk + 10), Read32(chunk + 12), Read16(chunk + 20), Read16(chunk + 22)};
      if (const auto problem = CheckFormat(*format)) {
        error = *problem;
        return std::nullopt;
      }
      // An extensible format names its sample encoding in the first two bytes of its sub-format.
      isFloat = format->encoding == kFloatEncoding ||
                (format->encoding == kExtensibleEncoding && size >= 26 && Read16(chunk + 8 + 24) == kFloatEncoding);
    } else if (HasTag(bytes, at, "data")) {
      // The data cannot be measured without a format, so the format chunk has to come first.
      if (!format) break;
      // Counts whole frames: 10 bytes with a blockAlign of 4 give 2 frames, and the 2 bytes left
      // over are ignored.
      const int64_t samples = static_cast<int64_t>(size / format->blockAlign);
      if (samples == 0) {
        error = "has no samples";
        return std::nullopt;
      }
      return WavLayout{format->channels, format->frequency, format->bits, isFloat, at + 8, samples};
    }
    // A 5-byte chunk advances 8 + 5 + 1 = 14 bytes.
    at += 8 + size + (size & 1);  // chunks are padded to an even size
  }
  error = format ? "has no sample data" : "has no valid format chunk before its sample data";
  return std::nullopt;
}

std::shared_ptr<AudioClip> FromBytes(std::vector<uint8_t> bytes, std::string& error) {
  if (bytes.size() > kMaxFileBytes) {
    error = "is too large for a sound (" + std::to_string(bytes.size()) + " bytes)";
    return nullptr;
  }
  if (HasTag(bytes, 0, "RIFF")) return ReadWav(std::move(bytes), error);
  if (HasTag(bytes, 0, "OggS")) return ReadOgg(std::move(bytes), error);
  error = "is neither a WAV nor an Ogg Vorbis file";
  return nullptr;
}

std::shared_ptr<Asset> Load(const std::string& file, const std::string& assetPath, LoadErrors& errors) {
  const std::string name = assetPath + std::filesystem::path(file).extension().string();
  std::ifstream in(file, std::ios::binary);
  std::error_code failed;
  // The error_code overload reports a missing or unreadable file through `failed` instead of
  // throwing.
  const uintmax_t size = std::filesystem::file_size(file, failed);
  if (!in || failed) {
    errors.Add(name, "", "cannot be read");
    return nullptr;
  }
  // Checked before the buffer is allocated, so an oversized file costs no memory; FromBytes
  // repeats the test for callers that bring their own bytes.
  if (size > kMaxFileBytes) {
    errors.Add(name, "", "is too large for a sound (" + std::to_string(size) + " bytes)");
    return nullptr;
  }
  std::vector<uint8_t> bytes(size);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  // Catches a read that ends early, for example when the file shrank after its size was taken.
  if (static_cast<uintmax_t>(in.gcount()) != size) {
    errors.Add(name, "", "cannot be read");
    return nullptr;
  }
  std::string error;
  std::shared_ptr<AudioClip> clip = FromBytes(std::move(bytes), error);
  if (!clip) errors.Add(name, "", error);
  return clip;
}

}  // namespace AudioClipReader
