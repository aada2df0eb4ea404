#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "WavBytes.h"
#include "platform/assets/AssetFolder.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipReader.h"
#include "platform/audio/AudioTypes.h"
#include "platform/testing/TestRuntime.h"

namespace {

using namespace WavBytes;

class AudioClipTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterAudioTypes(); }
  AssetFolder folder;
  TestRuntime test{folder.root()};
};

TEST_F(AudioClipTest, AWavClipKnowsItsLength) {
  folder.Write("Sounds/Beep.wav", Tone(0.5f));
  const auto clip = Resources::Load<AudioClip>("Sounds/Beep");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->encoding(), AudioClip::Encoding::Wav);
  EXPECT_EQ(clip->frequency(), 8000);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->samples(), 4000);
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
}

TEST(AudioClipOggTest, AnOggClipKnowsItsLength) {
  RegisterAudioTypes();
  TestRuntime test(NOZZLE_TEST_DATA_DIR);
  const auto clip = Resources::Load<AudioClip>("Sounds/Tone");
  ASSERT_NE(clip, nullptr) << Resources::LastError("Sounds/Tone");
  EXPECT_EQ(clip->encoding(), AudioClip::Encoding::OggVorbis);
  EXPECT_EQ(clip->frequency(), 22050);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
}

TEST_F(AudioClipTest, ADamagedFileIsReportedAndLoadsAsNull) {
  const std::string fmt = FormatChunk(1, 1, 8000, 16);
  std::string shortData = "data";
  Put32(shortData, 1000);  // announces 1000 bytes, holds 4
  shortData += "abcd";
  std::string emptyData = "data";
  Put32(emptyData, 0);
  std::string samples = "data";
  Put32(samples, 4);
  samples += "abcd";
  // Small on disk, yet the mixer would widen its 601 s to the device's rate and channels.
  std::string tenMinutes = "data";
  Put32(tenMinutes, 601000);
  tenMinutes += std::string(601000, '\x80');
  struct Case {
    std::string bytes;
    const char* message;
  };
  const Case cases[] = {
      {"", "neither a WAV nor an Ogg Vorbis file"},
      {"RIFF", "not a WAVE one"},
      {"RIFF\x10\x00\x00\x00WAVX", "not a WAVE one"},
      {"OggS garbage that is no vorbis stream", "not a readable Ogg Vorbis stream"},
      {Riff(fmt + shortData), "its 'data' chunk runs past the end"},
      {Riff(fmt), "has no sample data"},
      {Riff(samples), "no valid format chunk"},
      {Riff(fmt + emptyData), "has no samples"},
      {Riff(FormatChunk(2, 1, 8000, 4) + samples), "uses encoding 2"},
      {Riff(FormatChunk(1, 0, 8000, 16) + samples), "has 0 channels"},
      {Riff(FormatChunk(1, 1, 8000, 12) + samples), "12-bit samples"},
      {Riff(FormatChunk(1, 2, 0, 16) + samples), "sample rate of 0 Hz"},
      {Riff(FormatChunk(1, 1, 1000, 8) + tenMinutes), "lasts more than 600 s"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string path = "Sounds/Broken" + std::to_string(i);
    folder.Write(path + ".wav", cases[i].bytes);
    const size_t before = test.errors().size();
    EXPECT_EQ(Resources::Load<AudioClip>(path), nullptr) << cases[i].message;
    ASSERT_EQ(test.errors().size(), before + 1) << cases[i].message;
    const std::string& error = test.errors().back();
    EXPECT_NE(error.find(path + ".wav"), std::string::npos) << error;
    EXPECT_NE(error.find(cases[i].message), std::string::npos) << error;
  }
}

// The decoder trusts the comment header's lengths: half a billion comments, or a vendor text
// longer than the file (negative as the decoder reads it), crash it or corrupt its memory, and so
// does a header the file's end cuts short: such a stream is refused before it opens.
TEST(AudioClipReaderTest, AnOggWhoseCommentLengthsRunPastTheHeaderIsRefused) {
  std::ifstream in(std::string(NOZZLE_TEST_DATA_DIR) + "/Sounds/Tone.ogg", std::ios::binary);
  const std::string tone{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::size_t header = tone.find("\x03vorbis");
  ASSERT_NE(header, std::string::npos);
  const auto vendor = static_cast<std::size_t>(static_cast<unsigned char>(tone[header + 7]));  // under 256 here
  const std::size_t lengthAt[] = {header + 7 + 4 + vendor, header + 7};  // the comment count, the vendor length
  for (const std::size_t at : lengthAt) {
    std::string ogg = tone;
    ogg.replace(at, 4, at == header + 7 ? std::string("\x07\xff\xfe\xfe", 4) : std::string("\x01\x00\x00\x23", 4));
    std::string error;
    EXPECT_EQ(AudioClipReader::FromBytes({ogg.begin(), ogg.end()}, error), nullptr);
    EXPECT_NE(error.find("has a damaged comment header"), std::string::npos) << error;
  }
  // A file that ends inside the comment header: the decoder would read the cut packet.
  const std::string cut = tone.substr(0, header + 7 + 4 + vendor);
  std::string error;
  EXPECT_EQ(AudioClipReader::FromBytes({cut.begin(), cut.end()}, error), nullptr);
  EXPECT_NE(error.find("has a damaged comment header"), std::string::npos) << error;
}

// A codebook's sizes drive the decoder's arithmetic: a lookup book of 81 entries in 32767
// dimensions overflows it, and a setup header cut inside its books leaves it reading past them.
TEST(AudioClipReaderTest, AnOggWhoseCodebooksCannotBeSizedIsRefused) {
  std::ifstream in(std::string(NOZZLE_TEST_DATA_DIR) + "/Sounds/Tone.ogg", std::ios::binary);
  const std::string tone{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::size_t setup = tone.find("\x05vorbis");
  const std::size_t book = tone.find(std::string("BCV\x04\x00\x51\x00\x00", 8), setup);  // 4 dimensions, 81 entries
  ASSERT_NE(book, std::string::npos);
  std::string huge = tone;
  huge.replace(book + 3, 2, "\xff\x7f");
  std::string unsynced = tone;
  unsynced[setup + 8] = 'X';  // the first book's sync pattern
  for (const std::string& ogg : {huge, unsynced}) {
    std::string error;
    EXPECT_EQ(AudioClipReader::FromBytes({ogg.begin(), ogg.end()}, error), nullptr);
    EXPECT_NE(error.find("has a damaged setup header"), std::string::npos) << error;
  }
}

TEST(AudioClipReaderTest, ChunksAreWalkedPastOddSizedOnesToTheSamples) {
  std::string note = "note";
  Put32(note, 3);
  note += "abc";
  note += '\0';  // the pad byte of an odd-sized chunk
  std::string data = "data";
  Put32(data, 8);
  data += std::string(8, '\0');
  const std::string file = Riff(note + FormatChunk(1, 2, 11025, 16) + data);
  std::string error;
  const auto clip = AudioClipReader::FromBytes({file.begin(), file.end()}, error);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->samples(), 2);
}

}  // namespace
