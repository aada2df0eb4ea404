/*
 * Checks a video decoder against one known clip and against damaged bytes. One test pulls pictures
 * until none is left, compares times, sizes and contents with the clip's figures, rewinds, and
 * then measures the sound with decoders opened afresh. The other feeds in broken buffers and a
 * missing path, and expects messages that name the source.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/video/VideoDecoder.h"

namespace {

const std::string kSample = std::string(NOZZLE_ASSETS_DIR) + "/Videos/ToolkitSample.mp4";

// A path that can't be opened gives an empty vector, not an error, so the caller checks the size
// before cutting the bytes up.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(VideoDecoderTest, ReadsEveryPictureAndTheSoundOfTheSampleClip) {
  std::string error;
  std::unique_ptr<VideoDecoder> decoder = VideoDecoder::Open(kSample, error);
  ASSERT_TRUE(decoder) << error;
  EXPECT_EQ(decoder->info().width, 270);
  EXPECT_EQ(decoder->info().height, 480);
  EXPECT_DOUBLE_EQ(decoder->info().frameRate, 40.0);
  EXPECT_TRUE(decoder->info().hasAudio);

  int frames = 0;
  double last = -1.0;
  std::vector<uint8_t> first, final;
  // An empty result ends the loop both at the end of the clip and on a failure; the error text
  // checked afterwards tells the two apart.
  while (std::optional<VideoFrame> frame = decoder->NextFrame(error)) {
    EXPECT_NEAR(frame->time, frames * 0.025, 1e-6);
    ASSERT_EQ(frame->rgba.size(), 270u * 480u * 4u);
    // Copied before the next line moves the pixels out of the frame.
    if (frames == 0) first = frame->rgba;
    final = std::move(frame->rgba);
    last = frame->time;
    ++frames;
  }
  EXPECT_TRUE(error.empty()) << error;
  EXPECT_EQ(frames, 320);
  EXPECT_NEAR(last, 7.975, 1e-6);
  EXPECT_NE(first, final) << "the picture moves";

  ASSERT_TRUE(decoder->Rewind(error)) << error;
  std::optional<VideoFrame> again = decoder->NextFrame(error);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->time, 0.0);

  std::unique_ptr<VideoDecoder> soundPass = VideoDecoder::Open(kSample, error);
  const std::vector<int16_t> sound = soundPass->DecodeAllAudio(60.0, error);
  // The samples of the two channels share one vector, so the count is halved before dividing by
  // the rate. The limit of 60 s lies well above the clip's 8 s.
  EXPECT_NEAR(static_cast<double>(sound.size()) / 2 / VideoDecoder::kAudioRate, 8.0, 0.1);
  int loudest = 0;
  for (int16_t s : sound) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  EXPECT_GT(loudest, 3000) << "the game's sound is in the clip";
  std::unique_ptr<VideoDecoder> shortPass = VideoDecoder::Open(kSample, error);
  EXPECT_EQ(shortPass->DecodeAllAudio(1.0, error).size(), static_cast<size_t>(VideoDecoder::kAudioRate) * 2);
}

// Whatever the bytes, the decoder reports a problem naming the source or decodes what it can.
TEST(VideoDecoderTest, BrokenFilesAreReportedNeverFatal) {
  const std::vector<uint8_t> sample = ReadAll(kSample);
  ASSERT_GT(sample.size(), 10000u);
  std::vector<uint8_t> scrambled = sample;
  // Changes every seventh byte of the middle half: for 12000 bytes, from 3000 up to 9000. The head
  // and the tail stay whole, and this case is expected to open.
  for (size_t i = scrambled.size() / 4; i < scrambled.size() * 3 / 4; i += 7) scrambled[i] ^= 0x5a;
  struct Case {
    std::string name;
    std::vector<uint8_t> bytes;
    bool opens;
  };
  const std::vector<Case> cases{
      {"empty", {}, false},
      {"text", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', '\n'}, false},
      {"first half", std::vector<uint8_t>(sample.begin(), sample.begin() + sample.size() / 2), false},
      {"scrambled middle", scrambled, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    std::unique_ptr<VideoDecoder> decoder = VideoDecoder::OpenMemory(c.bytes, error);
    EXPECT_EQ(static_cast<bool>(decoder), c.opens) << error;
    if (!decoder) {
      EXPECT_NE(error.find("the video in memory"), std::string::npos) << error;
      continue;
    }
    // Errors are allowed here; the cap of 1000, far above the clip's 320 pictures, turns endless
    // decoding into a failure instead of a hang.
    int frames = 0;
    while (decoder->NextFrame(error) && frames < 1000) ++frames;
    EXPECT_LT(frames, 1000);
  }
  std::string error;
  EXPECT_FALSE(VideoDecoder::Open("/nonexistent/clip.mp4", error));
  EXPECT_NE(error.find("/nonexistent/clip.mp4"), std::string::npos) << error;
}

}  // namespace
