// The recording file: what is written reads back the same, and damaged or foreign bytes are refused
// with a reason instead of being replayed.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "platform/core/Fnv1a.h"
#include "platform/input/InputRecording.h"

namespace {

// A short run with pointer, control and checkpoint data but no report. The other tests lean on its
// shape: OutOfRangeValuesAreRefused spoils frames 1 to 3 and the second checkpoint by index, and
// the header test expects format 3 because controls are present, and a limit under 300 bytes
// because there are only five frames. Changing the number of frames or their controls means
// checking those tests too.
InputRecording Sample() {
  InputRecording r;
  r.version = "1.2.3";
  r.seed = 12345;
  r.stage = 3;
  r.scripted = true;
  r.screenWidth = 540;
  r.screenHeight = 960;
  r.frames = {{25000, {false, {0, 0}}, {}},  {25000, {true, {270, 300}}, {}}, {25000, {true, {270, 300}}, {}},
              {31234, {true, {281.5f, 301}}, {}}, {25000, {false, {281.5f, 301}}, {}}};
  // The pad takes over in the middle and is unplugged at the end.
  r.frames[1].controls = {.hold = true, .steer = {0.0f, 1.0f}, .pressed = ControlSample::Confirm, .device = InputDevice::Pad};
  // The stick is at full tilt in a slanted direction: 0.6² + 0.8² = 1. The out-of-range test later
  // pushes x of this frame to 1.5.
  r.frames[2].controls = {.hold = true, .steer = {-0.6f, 0.8f}, .device = InputDevice::Pad};
  r.frames[3].controls = r.frames[2].controls;
  r.frames[4].controls = {.pressed = ControlSample::Back | ControlSample::Up, .device = InputDevice::Keyboard, .padLost = true};
  // Each checkpoint pairs a frame index with a state value. The indexes must rise and stay within
  // the run, here 2 and then 4, the index of the last of the five frames.
  r.checkpoints = {{2, 0xfeedfacecafebeefull}, {4, 7}};
  return r;
}

// Gives the reason Parse refused the bytes, or an empty string when it accepted them. The tests
// therefore read a non-empty result as a refusal, which holds only while each refusal carries some
// text.
std::string Problem(const std::string& bytes) {
  const auto parsed = InputRecording::Parse(bytes);
  return std::holds_alternative<std::string>(parsed) ? std::get<std::string>(parsed) : std::string();
}

TEST(InputRecordingTest, ReadsBackWhatItWrote) {
  const InputRecording written = Sample();
  const auto parsed = InputRecording::Parse(written.Serialize());
  // The message after << is evaluated only when the assertion fails, which is when the variant
  // holds the error text. Evaluated on success, std::get would throw.
  ASSERT_TRUE(std::holds_alternative<InputRecording>(parsed)) << std::get<std::string>(parsed);
  const InputRecording& read = std::get<InputRecording>(parsed);
  EXPECT_EQ(read.version, "1.2.3");
  EXPECT_EQ(read.seed, 12345u);
  EXPECT_EQ(read.stage, 3);
  EXPECT_TRUE(read.scripted);
  EXPECT_EQ(read.screenWidth, 540);
  EXPECT_EQ(read.screenHeight, 960);
  // This must stop the test on a mismatch, because the loop below indexes both lists by the length
  // of one.
  ASSERT_EQ(read.frames.size(), written.frames.size());
  for (size_t i = 0; i < read.frames.size(); ++i) {
    EXPECT_EQ(read.frames[i].micros, written.frames[i].micros) << "frame " << i;
    EXPECT_EQ(read.frames[i].pointer.held, written.frames[i].pointer.held) << "frame " << i;
    EXPECT_EQ(read.frames[i].pointer.position, written.frames[i].pointer.position) << "frame " << i;
    EXPECT_TRUE(read.frames[i].controls == written.frames[i].controls) << "frame " << i;
  }
  ASSERT_EQ(read.checkpoints.size(), 2u);
  EXPECT_EQ(read.checkpoints[0].frame, 2u);
  // The value uses the upper half of its 64 bits, so a state cut to 32 bits would come back as
  // 0xcafebeef and fail here.
  EXPECT_EQ(read.checkpoints[0].state, 0xfeedfacecafebeefull);
  EXPECT_EQ(read.checkpoints[1].frame, 4u);
}

// A balance report's run carries its stage range and attempts; a plain run keeps the first form,
// so recordings made before reports could be recorded read as they did.
TEST(InputRecordingTest, AReportRunReadsBackItsReportAndAPlainRunHasNone) {
  // The sample starts at stage 3, so a last stage of 20 makes a valid range.
  InputRecording report = Sample();
  report.reportLastStage = 20;
  report.reportAttempts = 3;
  const auto parsed = InputRecording::Parse(report.Serialize());
  ASSERT_TRUE(std::holds_alternative<InputRecording>(parsed)) << std::get<std::string>(parsed);
  EXPECT_EQ(std::get<InputRecording>(parsed).reportLastStage, 20);
  EXPECT_EQ(std::get<InputRecording>(parsed).reportAttempts, 3);
  EXPECT_EQ(std::get<InputRecording>(parsed).frames.size(), report.frames.size());

  InputRecording plainRun = Sample();
  // Without this the sample's controls would force the third format and the tag check below would
  // fail.
  for (InputRecording::Frame& f : plainRun.frames) f.controls = {};  // the pointer alone
  const std::string plain = plainRun.Serialize();
  EXPECT_EQ(plain.substr(0, 8), "NZDREC1\n");
  const auto read = InputRecording::Parse(plain);
  ASSERT_TRUE(std::holds_alternative<InputRecording>(read));
  // Zero attempts is how a recording says it belongs to no report.
  EXPECT_EQ(std::get<InputRecording>(read).reportAttempts, 0);
}

// Tries each possible cut, from no bytes to one short of the whole, then damages each byte in
// turn, then adds one byte at the end. It runs on a recording with a report and on one without,
// since the two are written differently. Each try parses the bytes afresh, so the time grows
// quickly with the size of the sample.
TEST(InputRecordingTest, EveryCutAndEveryFlippedByteIsRefused) {
  InputRecording report = Sample();
  report.reportLastStage = 5;
  report.reportAttempts = 2;
  for (const std::string& bytes : {Sample().Serialize(), report.Serialize()}) {
    for (size_t length = 0; length < bytes.size(); ++length)
      EXPECT_FALSE(Problem(bytes.substr(0, length)).empty()) << "cut to " << length << " bytes";
    for (size_t i = 0; i < bytes.size(); ++i) {
      std::string damaged = bytes;
      // Flipping one bit guarantees that the byte changes, whatever it held: 'N' (0x4E) becomes
      // '^' (0x5E). Writing a fixed value could leave a byte as it was, and the file would then be
      // accepted.
      damaged[i] = static_cast<char>(damaged[i] ^ 0x10);
      EXPECT_FALSE(Problem(damaged).empty()) << "byte " << i << " flipped";
    }
    EXPECT_FALSE(Problem(bytes + "x").empty()) << "a byte added";
  }
  // The space after \x89 ends the hex escape; a hex digit in its place would be read as part of
  // the escape.
  EXPECT_EQ(Problem("PNG\x89 not ours at all, but long enough"), "not a recording of this game");
}

// The first bytes alone say the format and how large the file may be, before the rest is read.
TEST(InputRecordingTest, TheHeaderSaysTheFormatAndTheLargestFileBeforeTheBodyIsRead) {
  const std::string bytes = Sample().Serialize();
  // Only the first kPrefixBytes are handed over, so the format and the size limit cannot depend on
  // anything later in the file. The view points into `bytes`, which has to stay alive during the
  // call.
  const auto prefix = InputRecording::ReadPrefix(std::string_view(bytes).substr(0, InputRecording::kPrefixBytes));
  ASSERT_TRUE(std::holds_alternative<InputRecording::Prefix>(prefix)) << std::get<std::string>(prefix);
  EXPECT_EQ(std::get<InputRecording::Prefix>(prefix).format, 3) << "the sample carries pad controls";
  // The limit has to admit the real file and still be tight: below the true size a good recording
  // would be turned away, and far above it the limit would stop nothing.
  EXPECT_GE(std::get<InputRecording::Prefix>(prefix).maxBytes, bytes.size());
  EXPECT_LT(std::get<InputRecording::Prefix>(prefix).maxBytes, 300u) << "five frames cannot take more";

  // The counterpart of Problem for ReadPrefix: the reason for a refusal, or an empty string when
  // the header is accepted.
  const auto problem = [](std::string head) {
    const auto read = InputRecording::ReadPrefix(head);
    return std::holds_alternative<std::string>(read) ? std::get<std::string>(read) : std::string();
  };
  std::string later = bytes;
  // Index 6 is the digit in the tag "NZDREC3\n".
  later[6] = '9';
  EXPECT_EQ(problem(later), "a recording in format 9, and this build reads formats 1 to 4");
  // The changed digit also breaks the checksum, yet Parse must name the format. It therefore has
  // to look at the tag before the checksum, or a recording from a newer build would be reported as
  // damaged.
  EXPECT_EQ(Problem(later), "a recording in format 9, and this build reads formats 1 to 4");
  EXPECT_EQ(problem("PNG\x89 not ours at all, but long enough"), "not a recording of this game");
  EXPECT_FALSE(problem(bytes.substr(0, 20)).empty()) << "a header cut short";
}

// Values out of range are refused even when the checksum vouches for the bytes.
TEST(InputRecordingTest, OutOfRangeValuesAreRefused) {
  // `spoil` is a plain function pointer, so the lambdas in the table cannot capture anything; each
  // one works only on the recording passed to it.
  struct Case {
    const char* what;
    void (*spoil)(InputRecording&);
  };
  // Each entry breaks one rule and leaves the rest of the sample valid. Limits are tried at the
  // first value beyond them, such as kMaxFrameMicros + 1. Infinity and NaN need their own entries:
  // NaN compares false with every number, so a check written as "greater than 1" would let it
  // through. The checkpoint moved to frame 1 comes after one at frame 2, which breaks the order.
  const Case cases[] = {
      {"no screen", [](InputRecording& r) { r.screenWidth = 0; }},
      {"a huge screen", [](InputRecording& r) { r.screenHeight = InputRecording::kMaxScreenSide + 1; }},
      {"a negative stage", [](InputRecording& r) { r.stage = -1; }},
      {"an empty frame", [](InputRecording& r) { r.frames[1].micros = 0; }},
      {"an endless frame", [](InputRecording& r) { r.frames[1].micros = InputRecording::kMaxFrameMicros + 1; }},
      {"a pointer off every screen", [](InputRecording& r) { r.frames[3].pointer.position.x = 1.0f / 0.0f; }},
      {"a stick tilted past its end", [](InputRecording& r) { r.frames[2].controls.steer.x = 1.5f; }},
      {"a stick off every pad", [](InputRecording& r) { r.frames[2].controls.steer.y = 0.0f / 0.0f; }},
      {"an unknown button", [](InputRecording& r) { r.frames[1].controls.pressed = 128; }},
      {"an unknown device", [](InputRecording& r) { r.frames[1].controls.device = static_cast<InputDevice>(3); }},
      {"checkpoints out of order", [](InputRecording& r) { r.checkpoints[1].frame = 1; }},
      {"a checkpoint after the last frame", [](InputRecording& r) { r.checkpoints[1].frame = 6; }},
      {"a report of too many attempts",
       [](InputRecording& r) { r.reportLastStage = 2; r.reportAttempts = InputRecording::kMaxReportAttempts + 1; }},
      {"a report past the last stage", [](InputRecording& r) { r.reportLastStage = 10000; r.reportAttempts = 3; }},
  };
  for (const Case& c : cases) {
    // A fresh sample for each case, so an earlier fault cannot be the reason for a later refusal.
    InputRecording r = Sample();
    c.spoil(r);
    EXPECT_FALSE(Problem(r.Serialize()).empty()) << c.what;
  }
}

// The bytes of `r` under the first format's name: made before the keyboard and pads were read,
// when the first format was all there was.
std::string FirstFormatOf(const InputRecording& r) {
  std::string bytes = r.Serialize();
  // Drops the trailing checksum, which covers the tag and would no longer match once the tag is
  // replaced.
  bytes.resize(bytes.size() - sizeof(uint64_t));
  bytes.replace(0, 8, "NZDREC1\n");
  // Computed over the tag and the body, before the checksum itself is appended. With a stale
  // checksum, Parse would refuse the bytes as damaged and the tests would say nothing about the
  // format.
  const uint64_t checksum = Fnv1a::Of(bytes);
  bytes.append(reinterpret_cast<const char*>(&checksum), sizeof(checksum));
  return bytes;
}

TEST(InputRecordingTest, APointerOnlyRecordingOfTheFirstFormatStillReadsWithIdleControls) {
  InputRecording pointerOnly = Sample();
  for (InputRecording::Frame& f : pointerOnly.frames) f.controls = {};
  EXPECT_EQ(pointerOnly.Serialize().substr(0, 8), "NZDREC1\n") << "a run without controls is still written in the first form";
  const auto parsed = InputRecording::Parse(FirstFormatOf(pointerOnly));
  ASSERT_TRUE(std::holds_alternative<InputRecording>(parsed)) << std::get<std::string>(parsed);
  const InputRecording& read = std::get<InputRecording>(parsed);
  ASSERT_EQ(read.frames.size(), pointerOnly.frames.size());
  // 281.5 is exact in a float, so an exact comparison is right here.
  EXPECT_EQ(read.frames[3].pointer.position, glm::vec2(281.5f, 301));
  for (const InputRecording::Frame& f : read.frames) EXPECT_TRUE(f.controls == ControlSample{});
  EXPECT_EQ(read.checkpoints.size(), 2u);

  EXPECT_EQ(Sample().Serialize().substr(0, 8), "NZDREC3\n") << "the controls need the third";
  // The checksum is valid for the new tag, so the refusal has to come from the body, which still
  // holds the controls.
  EXPECT_FALSE(Problem(FirstFormatOf(Sample())).empty()) << "the first format had no controls to carry";
}

}  // namespace
