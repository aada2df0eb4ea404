/*
 * Plays a short generated tone through the runtime's audio system and reads the result from its
 * mixdown, so no one has to listen. Running frames moves the mix forward; peak holds the loudest
 * level of the whole run, while recentPeak follows the latest frames and falls back to 0.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "WavBytes.h"
#include "platform/assets/AssetFolder.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipReader.h"
#include "platform/audio/AudioMixdown.h"
#include "platform/audio/PeakLimiter.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/GameObject.h"
#include "platform/testing/TestRuntime.h"

namespace {

// About 0.244 of full scale.
constexpr float kTonePeak = 8000.0f / 32768.0f;  // WavBytes::Tone's amplitude

class AudioMixdownTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterAudioTypes(); }

  // The runtime is already up here, but the clip is loaded only in Play, so the file is there in
  // time.
  AudioMixdownTest() { folder.Write("Sounds/Beep.wav", WavBytes::Tone(0.5f)); }

  // Each call makes its own object and source, so repeated calls sound together.
  AudioSource* Play(float volume) {
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(Resources::Load<AudioClip>("Sounds/Beep"));
    source->SetVolume(volume);
    source->Play();
    return source;
  }

  AudioMixdown& mix() { return *test.audio().Mixdown(); }

  // Must stay before test, which is built from its root.
  AssetFolder folder;
  TestRuntime test{folder.root()};
};

TEST_F(AudioMixdownTest, APlayingClipIsHeardAtItsVolumeUntilItEnds) {
  ASSERT_NE(test.audio().Mixdown(), nullptr);
  test.RunFrames(2);
  EXPECT_EQ(mix().peak, 0.0f) << "nothing played yet";

  AudioSource* source = Play(0.5f);
  test.RunFrames(4);
  EXPECT_NEAR(mix().recentPeak, 0.5f * kTonePeak, 0.01f);
  source->SetMute(true);
  test.RunFrames(1);  // the frame mixed at the old gain ends here
  test.RunFrames(1);
  EXPECT_EQ(mix().recentPeak, 0.0f) << "a muted source is silent";
  source->SetMute(false);
  // Longer than the half-second clip, so it has ended by then.
  test.RunSeconds(1.0f);
  EXPECT_EQ(mix().recentPeak, 0.0f) << "the clip has ended";
  EXPECT_NEAR(mix().peak, 0.5f * kTonePeak, 0.01f);
}

TEST_F(AudioMixdownTest, SoundsAddUpAndTheMixIsLimitedUnderFullScale) {
  // Three tones add up to about 0.73, under full scale, so the sum is expected unchanged. Six
  // would reach about 1.46 and must be limited.
  for (int i = 0; i < 3; ++i) Play(1.0f);
  test.RunFrames(2);
  EXPECT_NEAR(mix().recentPeak, 3.0f * kTonePeak, 0.02f);
  for (int i = 0; i < 3; ++i) Play(1.0f);
  test.RunFrames(2);
  EXPECT_LE(mix().recentPeak, PeakLimiter::Ceiling);
  // The limiter must hold the mix close to the ceiling, not just make it quiet.
  EXPECT_GT(mix().recentPeak, 0.9f * PeakLimiter::Ceiling);
}

TEST_F(AudioMixdownTest, ACaptureKeepsEverySampleAndWritesAReadableFile) {
  // Set before the run, so that the whole second is captured.
  mix().capturing = true;
  Play(1.0f);
  test.RunSeconds(1.0f);
  // Allows 3% either way.
  EXPECT_NEAR(static_cast<double>(mix().samples.size()), AudioMixdown::kRate * 1.0, AudioMixdown::kRate * 0.03);

  const std::string path = test.dataDirectory() + "/mix.wav";
  std::string error;
  ASSERT_TRUE(mix().WriteWav(path, error)) << error;
  std::vector<uint8_t> bytes(std::filesystem::file_size(path));
  std::FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
  std::fclose(file);
  // Reading the file back with the clip reader checks its header and length together.
  const std::shared_ptr<AudioClip> clip = AudioClipReader::FromBytes(std::move(bytes), error);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_EQ(clip->frequency(), AudioMixdown::kRate);
  EXPECT_EQ(clip->samples(), static_cast<int64_t>(mix().samples.size()));

  // The folder does not exist: the write must fail with a message.
  EXPECT_FALSE(mix().WriteWav(test.dataDirectory() + "/no/such/folder/mix.wav", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
