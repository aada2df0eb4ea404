#include "platform/audio/VorbisHeaders.h"

#include <cstring>

namespace VorbisHeaders {
namespace {

constexpr std::size_t kPageHeaderBytes = 27;    // "OggS" up to the segment count
constexpr std::size_t kCommentPrefixBytes = 7;  // packet type 3 and "vorbis"

struct Packet {
  std::vector<uint8_t> bytes;
  bool complete = false;  // its last segment was found before the file ended
};

// Packet `index` of the stream (0: identification, 1: comments), joined across pages as the
// decoder reads it: pages one after another, a lacing value under 255 ending a packet.
Packet FindPacket(const std::vector<uint8_t>& bytes, int index) {
  Packet packet;
  int current = 0;
  for (std::size_t page = 0; page + kPageHeaderBytes <= bytes.size();) {
    if (std::memcmp(bytes.data() + page, "OggS", 4) != 0) break;
    const std::size_t segments = bytes[page + 26];
    std::size_t data = page + kPageHeaderBytes + segments;
    if (data > bytes.size()) break;
    for (std::size_t s = 0; s < segments; ++s) {
      const std::size_t length = bytes[page + kPageHeaderBytes + s];
      if (data + length > bytes.size()) return packet;
      if (current == index) packet.bytes.insert(packet.bytes.end(), bytes.begin() + data, bytes.begin() + data + length);
      data += length;
      if (length == 255) continue;
      if (current++ == index) {
        packet.complete = true;
        return packet;
      }
    }
    page = data;
  }
  return packet;
}

// Reads the header's little-endian lengths, each checked against what is left of the packet.
class LengthReader {
 public:
  explicit LengthReader(const std::vector<uint8_t>& bytes) : _bytes(bytes) {}
  bool Skip(std::size_t count) {
    if (count > _bytes.size() - _at) return false;
    _at += count;
    return true;
  }
  // The next length, when it is present and at most `perItem` times what follows it fits.
  bool Next(std::uint64_t& value, std::size_t perItem) {
    if (_bytes.size() - _at < 4) return false;
    const uint8_t* p = _bytes.data() + _at;
    value = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint64_t>(p[3]) << 24);
    _at += 4;
    return value * perItem <= _bytes.size() - _at;
  }

 private:
  const std::vector<uint8_t>& _bytes;
  std::size_t _at = 0;
};

}  // namespace

std::optional<std::string> CommentProblem(const std::vector<uint8_t>& bytes, std::size_t maxBytes) {
  const Packet packet = FindPacket(bytes, 1);
  // Without its signature the decoder refuses the stream before reading any length.
  if (packet.bytes.size() < kCommentPrefixBytes || std::memcmp(packet.bytes.data() + 1, "vorbis", 6) != 0)
    return std::nullopt;
  const std::string damaged = "has a damaged comment header (a length runs past its end)";
  if (!packet.complete) return damaged;
  LengthReader reader(packet.bytes);
  reader.Skip(kCommentPrefixBytes);
  std::uint64_t vendor = 0, comments = 0;
  if (!reader.Next(vendor, 1) || !reader.Skip(vendor) || !reader.Next(comments, 4)) return damaged;
  std::uint64_t needed = vendor + comments * sizeof(char*);
  for (std::uint64_t i = 0; i < comments; ++i) {
    std::uint64_t length = 0;
    if (!reader.Next(length, 1) || !reader.Skip(length)) return damaged;
    needed += length + 1;
  }
  if (needed > maxBytes) return "has comments that would take more decoder memory than a sound may";
  return std::nullopt;
}

}  // namespace VorbisHeaders
