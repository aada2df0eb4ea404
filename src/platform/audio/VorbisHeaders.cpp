#include "platform/audio/VorbisHeaders.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstring>

namespace VorbisHeaders {
namespace {

constexpr std::size_t kPageHeaderBytes = 27;    // "OggS" up to the segment count
constexpr std::size_t kPacketPrefixBytes = 7;  // the packet type and "vorbis"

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
      const std::size_t end = std::min(data + length, bytes.size());
      // A packet cut by the file's end is kept as far as it goes: the decoder reads that much.
      if (current == index) packet.bytes.insert(packet.bytes.end(), bytes.begin() + data, bytes.begin() + end);
      if (end < data + length) return packet;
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


// Reads a packet's bits least significant first, as the codec packs them; past the end it
// reports failure instead of inventing zeros.
class BitReader {
 public:
  BitReader(const std::vector<uint8_t>& bytes, std::size_t startByte)
      : _bytes(bytes), _bit(startByte * 8) {}
  bool Read(int count, std::uint64_t& value) {
    if (static_cast<std::uint64_t>(count) > _bytes.size() * 8 - _bit) return false;
    value = 0;
    for (int i = 0; i < count; ++i, ++_bit) value |= std::uint64_t{(_bytes[_bit / 8] >> (_bit % 8)) & 1u} << i;
    return true;
  }
  bool Skip(std::uint64_t count) {
    if (count > _bytes.size() * 8 - _bit) return false;
    _bit += count;
    return true;
  }

 private:
  const std::vector<uint8_t>& _bytes;
  std::uint64_t _bit;
};

int BitsFor(std::uint64_t value) {
  int bits = 0;
  for (; value != 0; value >>= 1) ++bits;
  return bits;
}

// Skips the codeword lengths of a book of `entries`, ordered or listed one by one.
bool SkipLengths(BitReader& reader, std::uint64_t entries) {
  std::uint64_t ordered = 0, sparse = 0, flag = 0, ignored = 0;
  if (!reader.Read(1, ordered)) return false;
  if (ordered) {
    // Runs of entries, each one bit longer than the last: at most 32 of them.
    std::uint64_t length = 0;
    if (!reader.Read(5, length)) return false;
    for (std::uint64_t entry = 0; entry < entries; ++length) {
      std::uint64_t run = 0;
      if (length + 1 >= 32 || !reader.Read(BitsFor(entries - entry), run) || run > entries - entry) return false;
      entry += run;
    }
    return true;
  }
  if (!reader.Read(1, sparse)) return false;
  for (std::uint64_t entry = 0; entry < entries; ++entry) {
    if (sparse && !reader.Read(1, flag)) return false;
    if ((!sparse || flag) && !reader.Read(5, ignored)) return false;
  }
  return true;
}

// The count of values of a lookup-1 book the way the decoder computes it, when every step of
// its arithmetic stays inside an int.
std::optional<std::uint64_t> LookupOneValues(std::uint64_t entries, std::uint64_t dimensions) {
  const double root = std::floor(std::exp(static_cast<float>(std::log(static_cast<float>(entries))) / dimensions));
  if (!(root >= 0 && std::pow(root + 1, static_cast<double>(dimensions)) < INT_MAX)) return std::nullopt;
  std::uint64_t values = static_cast<std::uint64_t>(root);
  if (std::pow(values + 1.0, static_cast<double>(dimensions)) <= static_cast<double>(entries)) ++values;
  if (std::pow(values + 1.0, static_cast<double>(dimensions)) >= INT_MAX) return std::nullopt;
  return values;
}

// One codebook: its sync pattern, sizes, lengths and lookup table; false when it is damaged.
bool SkipCodebook(BitReader& reader) {
  std::uint64_t sync = 0, dimensions = 0, entries = 0, lookup = 0, valueBits = 0;
  if (!reader.Read(24, sync) || sync != 0x564342) return false;
  if (!reader.Read(16, dimensions) || !reader.Read(24, entries) || (dimensions == 0 && entries != 0)) return false;
  if (!SkipLengths(reader, entries) || !reader.Read(4, lookup) || lookup > 2) return false;
  if (lookup == 0) return true;
  if (!reader.Skip(64) || !reader.Read(4, valueBits) || !reader.Skip(1)) return false;
  std::uint64_t values = entries * dimensions;
  if (lookup == 1) {
    const auto counted = LookupOneValues(entries, dimensions);
    if (!counted) return false;
    values = *counted;
  }
  return values != 0 && values < INT_MAX && reader.Skip(values * (valueBits + 1));
}

}  // namespace

std::optional<std::string> CommentProblem(const std::vector<uint8_t>& bytes, std::size_t maxBytes) {
  const Packet packet = FindPacket(bytes, 1);
  // Without its signature the decoder refuses the stream before reading any length.
  if (packet.bytes.size() < kPacketPrefixBytes || std::memcmp(packet.bytes.data() + 1, "vorbis", 6) != 0)
    return std::nullopt;
  const std::string damaged = "has a damaged comment header (a length runs past its end)";
  if (!packet.complete) return damaged;
  LengthReader reader(packet.bytes);
  reader.Skip(kPacketPrefixBytes);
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

std::optional<std::string> SetupProblem(const std::vector<uint8_t>& bytes) {
  const Packet packet = FindPacket(bytes, 2);
  if (packet.bytes.size() < kPacketPrefixBytes || std::memcmp(packet.bytes.data() + 1, "vorbis", 6) != 0)
    return std::nullopt;
  BitReader reader(packet.bytes, kPacketPrefixBytes);
  std::uint64_t books = 0;
  bool sound = packet.complete && reader.Read(8, books);
  for (std::uint64_t i = 0; sound && i <= books; ++i) sound = SkipCodebook(reader);
  if (!sound) return "has a damaged setup header (a codebook the decoder cannot size)";
  return std::nullopt;
}

}  // namespace VorbisHeaders
