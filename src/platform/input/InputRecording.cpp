/*
 * Turns a recorded run into bytes and back. Serialize writes the magic, header, optional report
 * block, frames, checkpoints and a checksum; Parse reads them in the same order, so a change to
 * one side needs its match on the other. Frames store the pointer position and controls only when
 * these change, and both sides must start from the same defaults. ReadPrefix reads just the
 * beginning, to bound how large the whole may be. Problems are returned as text.
 */
#include "platform/input/InputRecording.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/core/Fnv1a.h"

namespace {

// "NZDREC", the format as one digit, a newline. 1: the pointer alone; 2: a balance report's block
// after the header; 3: frames may carry the keyboard and pads; 4: both. The oldest form that holds a
// run is written; a later format gets the next digit and its own reading of what follows the magic.
constexpr std::string_view kMagicStem = "NZDREC";
constexpr size_t kMagicSize = 8;
constexpr int kNewestFormat = 4;
bool HasReport(int format) { return format == 2 || format == 4; }
bool HasControls(int format) { return format >= 3; }
// The digit is 1, plus 1 for a report and 2 for controls: a run with both gets 4 and begins
// "NZDREC4" and a newline.
std::string MagicOf(bool report, bool controls) {
  return std::string(kMagicStem) + std::to_string(1 + (report ? 1 : 0) + (controls ? 2 : 0)) + "\n";
}
// The most a frame can take (a 10-byte varint, the flags, a position, a control sample) and a checkpoint.
constexpr uint64_t kMaxFrameBytes = 10 + 1 + 8 + 1 + 1 + 8;
constexpr uint64_t kCheckpointBytes = 12;
constexpr uint8_t kHeld = 1;
constexpr uint8_t kMoved = 2;     // a position follows; otherwise the pointer stayed where it was
constexpr uint8_t kControls = 4;  // a control sample follows; otherwise the controls are as before
// The control sample's state byte.
constexpr uint8_t kHold = 1;
constexpr uint8_t kPadLost = 2;
constexpr int kDeviceShift = 2;
// Bits 2 and 3 of the state byte, next to kHold in bit 0 and kPadLost in bit 1.
constexpr uint8_t kDeviceMask = 3 << kDeviceShift;

// Builds the file in memory. Fixed copies a value's bytes as the machine holds them, and
// Reader::Fixed copies them back the same way, so the type passed on each side sets the field's
// width.
class Writer {
 public:
  void Bytes(std::string_view bytes) { _out.append(bytes); }
  template <class T>
  void Fixed(T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    _out.append(bytes, sizeof(T));
  }
  // Seven bits per byte, lowest first, with the top bit set while more follow: 16667 becomes 0x9b
  // 0x82 0x01, three bytes.
  void Varint(uint64_t value) {
    for (; value >= 0x80; value >>= 7) _out.push_back(static_cast<char>((value & 0x7f) | 0x80));
    _out.push_back(static_cast<char>(value));
  }
  std::string& out() { return _out; }

 private:
  std::string _out;
};

// Walks the bytes from front to back. Each read checks what is left before it moves _at, so _at
// never passes the end and left() cannot wrap. A false result means the input ran out or, from
// Varint, that the number did not end in time.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : _bytes(bytes) {}
  size_t left() const { return _bytes.size() - _at; }
  // Gives a view into the input, not a copy, so it lasts only as long as the caller's buffer;
  // ReadHeader copies the version out for that reason.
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
    // Shifts run from 0 to 63, ten bytes at most; a tenth byte that still announces another is
    // refused.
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
  if (!in.Bytes(kMagicSize, magic) || !magic.starts_with(kMagicStem) || magic.back() != '\n') {
    return std::string("not a recording of this game");
  }
  const char digit = magic[kMagicStem.size()];
  if (digit < '1' || digit > '9') return std::string("not a recording of this game");
  const int format = digit - '0';
  // Digits 5 to 9 are taken for later formats and get a message of their own, unlike a 0 or a
  // letter.
  if (format > kNewestFormat) {
    return "a recording in format " + std::to_string(format) + ", and this build reads formats 1 to " +
           std::to_string(kNewestFormat);
  }
  return format;
}

// Like the other section readers, returns nothing on success and the problem otherwise. An attempt
// count of 0 is refused because Serialize writes this block only when there are attempts.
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
  // The length is checked against the same limit to which Serialize cuts the version.
  if (!in.Fixed(length) || length > InputRecording::kMaxVersionLength || !in.Bytes(length, version)) return "a damaged header";
  r.version = std::string(version);
  uint8_t scripted = 0;
  if (!in.Fixed(r.seed) || !in.Fixed(r.stage) || !in.Fixed(scripted) || !in.Fixed(r.screenWidth) || !in.Fixed(r.screenHeight))
    return "a damaged header";
  if (scripted > 1) return "a header out of range";
  r.scripted = scripted == 1;
  const auto fits = [](int32_t side) { return side > 0 && side <= InputRecording::kMaxScreenSide; };
  if (r.stage < 0 || !fits(r.screenWidth) || !fits(r.screenHeight)) return "a header out of range";
  return HasReport(format) ? ReadReport(in, r) : std::nullopt;
}

bool ReadControls(Reader& in, ControlSample& controls) {
  uint8_t state = 0;
  if (!in.Fixed(state) || !in.Fixed(controls.pressed) || !in.Fixed(controls.steer.x) || !in.Fixed(controls.steer.y)) return false;
  // The two bits can hold 3, which no device uses, hence the test against Pad. A state of 9 reads
  // as hold (1) plus device 2 (8 >> 2), a pad.
  const uint8_t device = (state & kDeviceMask) >> kDeviceShift;
  if ((state & ~(kHold | kPadLost | kDeviceMask)) != 0 || device > static_cast<uint8_t>(InputDevice::Pad)) return false;
  if ((controls.pressed & ~ControlSample::kAllButtons) != 0) return false;
  // Finiteness is tested separately because a NaN would pass both comparisons with 1.
  if (!std::isfinite(controls.steer.x) || !std::isfinite(controls.steer.y) || std::abs(controls.steer.x) > 1.0f ||
      std::abs(controls.steer.y) > 1.0f)
    return false;
  controls.hold = (state & kHold) != 0;
  controls.padLost = (state & kPadLost) != 0;
  controls.device = static_cast<InputDevice>(device);
  return true;
}

void WriteControls(Writer& out, const ControlSample& c) {
  const uint8_t state = (c.hold ? kHold : 0) | (c.padLost ? kPadLost : 0) |
                        static_cast<uint8_t>(static_cast<uint8_t>(c.device) << kDeviceShift);
  out.Fixed(state);
  out.Fixed(c.pressed);
  out.Fixed(c.steer.x);
  out.Fixed(c.steer.y);
}

std::optional<std::string> ReadFrames(Reader& in, InputRecording& r, bool withControls) {
  // In formats 1 and 2 the controls flag is unknown, so a frame that carries it is refused.
  const uint8_t knownFlags = withControls ? (kHeld | kMoved | kControls) : (kHeld | kMoved);
  uint32_t count = 0;
  // Each frame takes two bytes at least, so a count the rest cannot hold is damage.
  if (!in.Fixed(count) || count > InputRecording::kMaxFrames || count > in.left() / 2) return "a damaged frame count";
  // The count was checked against the bytes left (10 bytes allow 5 frames at most), so a damaged
  // one cannot reserve far more than the input could fill.
  r.frames.reserve(count);
  // Both carry over from frame to frame: after a frame that moves to (100, 200), one without
  // kMoved gets (100, 200) again.
  glm::vec2 position{0.0f};
  ControlSample controls;
  for (uint32_t i = 0; i < count; ++i) {
    uint64_t micros = 0;
    uint8_t flags = 0;
    if (!in.Varint(micros) || !in.Fixed(flags)) return "frame " + std::to_string(i + 1) + " cut short";
    if (micros == 0 || micros > InputRecording::kMaxFrameMicros || (flags & ~knownFlags) != 0)
      return "frame " + std::to_string(i + 1) + " out of range";
    if ((flags & kMoved) != 0) {
      if (!in.Fixed(position.x) || !in.Fixed(position.y)) return "frame " + std::to_string(i + 1) + " cut short";
      if (!std::isfinite(position.x) || !std::isfinite(position.y)) return "frame " + std::to_string(i + 1) + " out of range";
    }
    if ((flags & kControls) != 0 && !ReadControls(in, controls)) return "frame " + std::to_string(i + 1) + "'s controls damaged";
    // The pointer keeps only held and position in this format; its other fields take their
    // defaults.
    r.frames.push_back({static_cast<int64_t>(micros), PointerSample{(flags & kHeld) != 0, position}, controls});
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
    // Frame numbers count from 1 and must rise: with 100 frames, a second checkpoint at 50 or one
    // at 101 is refused. ReadPrefix relies on this for its bound.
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
  // The oldest form that holds the run: without the keyboard or a pad it is byte for byte what
  // builds before them wrote.
  const bool withControls = std::any_of(frames.begin(), frames.end(), [](const Frame& f) { return f.controls != ControlSample{}; });
  out.Bytes(MagicOf(report, withControls));
  // Cut before the length is written, so the length byte and the text agree.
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
  ControlSample controls;
  for (const Frame& f : frames) {
    // Compared with the last position written, not with a fixed origin, to match what ReadFrames
    // has in hand at this point. A pointer still at (0, 0) in the first frame therefore writes no
    // position.
    const bool moved = f.pointer.position != position;
    const bool changed = f.controls != controls;
    out.Varint(static_cast<uint64_t>(f.micros));
    out.Fixed(static_cast<uint8_t>((f.pointer.held ? kHeld : 0) | (moved ? kMoved : 0) | (changed ? kControls : 0)));
    if (moved) {
      out.Fixed(f.pointer.position.x);
      out.Fixed(f.pointer.position.y);
      position = f.pointer.position;
    }
    if (changed) {
      WriteControls(out, f.controls);
      controls = f.controls;
    }
  }
  out.Fixed(static_cast<uint32_t>(checkpoints.size()));
  for (const Checkpoint& c : checkpoints) {
    out.Fixed(c.frame);
    out.Fixed(c.state);
  }
  // Taken over everything written so far, before its own bytes are added; Parse leaves out those
  // last eight bytes when it compares.
  out.Fixed(Fnv1a::Of(out.out()));
  // out() returns a reference, so without the move the whole buffer would be copied.
  return std::move(out.out());
}

// Needs only the first kPrefixBytes of a file; a shorter head is used as it is. It checks the
// header's ranges but not the checksum, which needs the whole file.
std::variant<InputRecording::Prefix, std::string> InputRecording::ReadPrefix(std::string_view head) {
  const std::string_view prefix = head.substr(0, kPrefixBytes);
  Reader in(prefix);
  const auto format = ReadMagic(in);
  if (const auto* problem = std::get_if<std::string>(&format)) return *problem;
  InputRecording r;
  if (auto problem = ReadHeader(in, std::get<int>(format), r)) return *problem;
  uint32_t frames = 0;
  if (!in.Fixed(frames) || frames > kMaxFrames) return std::string("a damaged frame count");
  // Includes the frame count just read. A frame takes at most 29 bytes and its checkpoint 12, so
  // 100 frames give the header plus 4100, plus 4 for the checkpoint count and 8 for the checksum.
  // The constants are 64-bit, which keeps the product from wrapping at 32 bits.
  const uint64_t headerBytes = prefix.size() - in.left();
  // Checkpoints fall on distinct frames, so there are no more of them than frames.
  const uint64_t most = headerBytes + frames * (kMaxFrameBytes + kCheckpointBytes) + sizeof(uint32_t) + sizeof(uint64_t);
  return Prefix{std::get<int>(format), most};
}

std::variant<InputRecording, std::string> InputRecording::Parse(std::string_view bytes) {
  // Keeps the subtraction below from wrapping: magic and checksum alone take 16 bytes.
  if (bytes.size() < kMagicSize + sizeof(uint64_t)) return std::string("too short to be a recording");
  const std::string_view body = bytes.substr(0, bytes.size() - sizeof(uint64_t));
  uint64_t checksum = 0;
  std::memcpy(&checksum, bytes.data() + body.size(), sizeof(checksum));
  Reader in(body);
  // Read before the checksum is compared, so a foreign file or a later format is reported as such
  // and not as damaged.
  const auto format = ReadMagic(in);
  if (const auto* problem = std::get_if<std::string>(&format)) return *problem;
  if (checksum != Fnv1a::Of(body)) return std::string("damaged (its checksum does not match)");
  InputRecording r;
  if (auto problem = ReadHeader(in, std::get<int>(format), r)) return *problem;
  if (auto problem = ReadFrames(in, r, HasControls(std::get<int>(format)))) return *problem;
  if (auto problem = ReadCheckpoints(in, r)) return *problem;
  // Every section has been read, so anything left means the counts do not match the contents.
  if (in.left() != 0) return std::string("damaged (bytes after its end)");
  return r;
}
