#pragma once
// What it takes to play a run again: the build that made it, the seed, the start stage, the screen
// size, and per frame its length, the pointer sample and the keyboard and pads; plus the state checkpoints the run
// passed, to tell a faithful replay from a diverging one. Stored as a small binary file whose
// every field is range-checked and whose end carries a checksum, so a damaged or foreign file is
// refused with a message instead of replaying nonsense. Files of the first format, made before
// the keyboard and pads were read, still parse: their controls are idle.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/input/Pointer.h"

struct InputRecording {
  struct Frame {
    int64_t micros = 0;  // unscaled frame time
    PointerSample pointer;
    ControlSample controls;
  };
  struct Checkpoint {
    uint32_t frame = 0;  // the frame it was taken at the end of, counting from 1
    uint64_t state = 0;
  };

  static constexpr size_t kMaxVersionLength = 64;
  static constexpr int64_t kMaxFrameMicros = 10'000'000;
  static constexpr uint32_t kMaxFrames = 50'000'000;  // about two weeks at 40 frames a second
  static constexpr int kMaxScreenSide = 16384;
  static constexpr int32_t kMaxReportStage = 9999;
  static constexpr int32_t kMaxReportAttempts = 1000;

  std::string version;
  uint64_t seed = 0;
  int32_t stage = 0;  // 0: the saved stage
  // A scripted player made the samples. Its probes of the world (ray and overlap queries) bring the
  // physics up to date mid-frame, so a replay runs it again and only its samples are replaced.
  bool scripted = false;
  int32_t screenWidth = 0;
  int32_t screenHeight = 0;
  // A balance report's run: the last stage and the attempts per stage it allowed, so a replay can
  // end attempts and load stages exactly where the report did. 0: a plain run.
  int32_t reportLastStage = 0;
  int32_t reportAttempts = 0;
  std::vector<Frame> frames;
  std::vector<Checkpoint> checkpoints;

  // The file's first bytes: the magic, its format version, the header and the frame count. What
  // they say is checked before the rest is read, so a foreign or huge file costs no memory.
  struct Prefix {
    int format = 0;
    uint64_t maxBytes = 0;  // the largest file the header's frame count allows
  };
  static constexpr size_t kPrefixBytes = 106;  // the longest prefix: a version of kMaxVersionLength, a report block

  std::string Serialize() const;
  // What the first bytes (up to kPrefixBytes of them) say, or what is wrong with them.
  static std::variant<Prefix, std::string> ReadPrefix(std::string_view head);
  // The recording, or what is wrong with the bytes.
  static std::variant<InputRecording, std::string> Parse(std::string_view bytes);
};
