#include "platform/input/InputRecording.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "platform/core/Fnv1a.h"

namespace {

// "NZDREC", the format version as one digit, a newline. A later format gets the next digit and
// its own reader of what follows the magic. Format 2 has a report block after the header; plain
// runs keep format 1.
constexpr std::string_view kMagicStem = "NZDREC";
constexpr int kReportFormat = 2;
constexpr int kNewestFormat = kReportFormat;
constexpr std::string_view kMagic = "NZDREC1\n";
constexpr std::string_view kReportMagic = "NZDREC2\n";
// The most a frame can take (a 10-byte varint, the flags, a position) and a checkpoint.
constexpr uint64_t kMaxFrameBytes = 10 + 1 + 8;
constexpr uint64_t kCheckpointBytes = 12;
constexpr uint8_t kHeld = 1;
constexpr uint8_t kMoved = 2;  // a position follows; otherwise the pointer stayed where it was
constexpr uint8_t kKnownFlags = kHeld | kMoved;

class Writer {
 public:
  void Bytes(std::string_view bytes) { _out.append(bytes); }
  template <class T>
  void Fixed(T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    _out.append(bytes, sizeof(T));
  }
  void Varint(uint64_t value) {
    for (; value >= 0x80; value >>= 7) _out.push_back(static_cast<char>((value & 0x7f) | 0x80));
    _out.push_back(static_cast<char>(value));
  }
  std::string& out() { return _out; }

 private:
  std::string _out;
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : _bytes(bytes) {}
  size_t left() const { return _bytes.size() - _at; }
  bool Bytes(size_t count, std::string_view& out) {
    if (left() < count) return false;
    out = _bytes.substr(_at, count);
    _at += count;
    return true;
  }
  template <class T>
  bool Fixed(T& value) {
    if (left() < sizeof(T)) return false;
    std::memcpy(&value, _bytes.data() + _at, sizeof(T));
    _at += sizeof(T);
    return true;
  }
  bool Varint(uint64_t& value) {
    value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      uint8_t byte = 0;
      if (!Fixed(byte)) return false;
      value |= static_cast<uint64_t>(byte & 0x7f) << shift;
      if ((byte & 0x80) == 0) return true;
    }
    return false;
  }

 private:
  std::string_view _bytes;
  size_t _at = 0;
};

// The format the magic names, or what is wrong with it.
std::variant<int, std::string> ReadMagic(Reader& in) {
  std::string_view magic;
  if (!in.Bytes(kMagic.size(), magic) || !magic.starts_with(kMagicStem) || magic.back() != '\n') {
    return std::string("not a recording of this game");
  }
  const char digit = magic[kMagicStem.size()];
  if (digit < '1' || digit > '9') return std::string("not a recording of this game");
  const int format = digit - '0';
  if (format > kNewestFormat) {
    return "a recording in format " + std::to_string(format) + ", and this build reads formats 1 to " +
           std::to_string(kNewestFormat);
  }
  return format;
}

std::optional<std::string> ReadReport(Reader& in, InputRecording& r) {
  if (!in.Fixed(r.reportLastStage) || !in.Fixed(r.reportAttempts)) return "a damaged report block";
  if (r.reportLastStage < 1 || r.reportLastStage > InputRecording::kMaxReportStage || r.reportAttempts < 1 ||
      r.reportAttempts > InputRecording::kMaxReportAttempts)
    return "a report block out of range";
  return std::nullopt;
}

// What follows the magic of `format` up to the frames.
std::optional<std::string> ReadHeader(Reader& in, int format, InputRecording& r) {
  uint8_t length = 0;
  std::string_view version;
  if (!in.Fixed(length) || length > InputRecording::kMaxVersionLength || !in.Bytes(length, version)) return "a damaged header";
  r.version = std::string(version);
  uint8_t scripted = 0;
  if (!in.Fixed(r.seed) || !in.Fixed(r.stage) || !in.Fixed(scripted) || !in.Fixed(r.screenWidth) || !in.Fixed(r.screenHeight))
    return "a damaged header";
  if (scripted > 1) return "a header out of range";
  r.scripted = scripted == 1;
  const auto fits = [](int32_t side) { return side > 0 && side <= InputRecording::kMaxScreenSide; };
  if (r.stage < 0 || !fits(r.screenWidth) || !fits(r.screenHeight)) return "a header out of range";
  return format == kReportFormat ? ReadReport(in, r) : std::nullopt;
}

std::optional<std::string> ReadFrames(Reader& in, InputRecording& r) {
  uint32_t count = 0;
  // Each frame takes two bytes at least, so a count the rest cannot hold is damage.
  if (!in.Fixed(count) || count > InputRecording::kMaxFrames || count > in.left() / 2) return "a damaged frame count";
  r.frames.reserve(count);
  glm::vec2 position{0.0f};
  for (uint32_t i = 0; i < count; ++i) {
    uint64_t micros = 0;
    uint8_t flags = 0;
    if (!in.Varint(micros) || !in.Fixed(flags)) return "frame " + std::to_string(i + 1) + " cut short";
    if (micros == 0 || micros > InputRecording::kMaxFrameMicros || (flags & ~kKnownFlags) != 0)
      return "frame " + std::to_string(i + 1) + " out of range";
    if ((flags & kMoved) != 0) {
      if (!in.Fixed(position.x) || !in.Fixed(position.y)) return "frame " + std::to_string(i + 1) + " cut short";
      if (!std::isfinite(position.x) || !std::isfinite(position.y)) return "frame " + std::to_string(i + 1) + " out of range";
    }
    r.frames.push_back({static_cast<int64_t>(micros), PointerSample{(flags & kHeld) != 0, position}});
  }
  return std::nullopt;
}

std::optional<std::string> ReadCheckpoints(Reader& in, InputRecording& r) {
  uint32_t count = 0;
  if (!in.Fixed(count) || count > in.left() / 12) return "a damaged checkpoint count";
  uint32_t last = 0;
  for (uint32_t i = 0; i < count; ++i) {
    InputRecording::Checkpoint c;
    if (!in.Fixed(c.frame) || !in.Fixed(c.state)) return "a damaged checkpoint";
    if (c.frame <= last || c.frame > r.frames.size()) return "checkpoint " + std::to_string(i + 1) + " out of order";
    last = c.frame;
    r.checkpoints.push_back(c);
  }
  return std::nullopt;
}

}  // namespace

std::string InputRecording::Serialize() const {
  Writer out;
  const bool report = reportAttempts > 0;
  out.Bytes(report ? kReportMagic : kMagic);
  const std::string_view shortVersion = std::string_view(version).substr(0, kMaxVersionLength);
  out.Fixed(static_cast<uint8_t>(shortVersion.size()));
  out.Bytes(shortVersion);
  out.Fixed(seed);
  out.Fixed(stage);
  out.Fixed(static_cast<uint8_t>(scripted ? 1 : 0));
  out.Fixed(screenWidth);
  out.Fixed(screenHeight);
  if (report) {
    out.Fixed(reportLastStage);
    out.Fixed(reportAttempts);
  }
  out.Fixed(static_cast<uint32_t>(frames.size()));
  glm::vec2 position{0.0f};
  for (const Frame& f : frames) {
    const bool moved = f.pointer.position != position;
    out.Varint(static_cast<uint64_t>(f.micros));
    out.Fixed(static_cast<uint8_t>((f.pointer.held ? kHeld : 0) | (moved ? kMoved : 0)));
    if (!moved) continue;
    out.Fixed(f.pointer.position.x);
    out.Fixed(f.pointer.position.y);
    position = f.pointer.position;
  }
  out.Fixed(static_cast<uint32_t>(checkpoints.size()));
  for (const Checkpoint& c : checkpoints) {
    out.Fixed(c.frame);
    out.Fixed(c.state);
  }
  out.Fixed(Fnv1a::Of(out.out()));
  return std::move(out.out());
}

std::variant<InputRecording::Prefix, std::string> InputRecording::ReadPrefix(std::string_view head) {
  const std::string_view prefix = head.substr(0, kPrefixBytes);
  Reader in(prefix);
  const auto format = ReadMagic(in);
  if (const auto* problem = std::get_if<std::string>(&format)) return *problem;
  InputRecording r;
  if (auto problem = ReadHeader(in, std::get<int>(format), r)) return *problem;
  uint32_t frames = 0;
  if (!in.Fixed(frames) || frames > kMaxFrames) return std::string("a damaged frame count");
  const uint64_t headerBytes = prefix.size() - in.left();
  // Checkpoints fall on distinct frames, so there are no more of them than frames.
  const uint64_t most = headerBytes + frames * (kMaxFrameBytes + kCheckpointBytes) + sizeof(uint32_t) + sizeof(uint64_t);
  return Prefix{std::get<int>(format), most};
}

std::variant<InputRecording, std::string> InputRecording::Parse(std::string_view bytes) {
  if (bytes.size() < kMagic.size() + sizeof(uint64_t)) return std::string("too short to be a recording");
  const std::string_view body = bytes.substr(0, bytes.size() - sizeof(uint64_t));
  uint64_t checksum = 0;
  std::memcpy(&checksum, bytes.data() + body.size(), sizeof(checksum));
  Reader in(body);
  const auto format = ReadMagic(in);
  if (const auto* problem = std::get_if<std::string>(&format)) return *problem;
  if (checksum != Fnv1a::Of(body)) return std::string("damaged (its checksum does not match)");
  InputRecording r;
  if (auto problem = ReadHeader(in, std::get<int>(format), r)) return *problem;
  if (auto problem = ReadFrames(in, r)) return *problem;
  if (auto problem = ReadCheckpoints(in, r)) return *problem;
  if (in.left() != 0) return std::string("damaged (bytes after its end)");
  return r;
}
