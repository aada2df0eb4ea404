/*
 * Checks when a source counts as playing, what gain it is heard at and how many voices are in use.
 * Each fixture test gets its own runtime and an asset folder with a half-second tone, and
 * MakeSource returns a source with that clip set but not started. Time moves only through
 * RunFrames and RunSeconds, at 25 ms a frame, so the ends of clips fall on exact frames. The last
 * test builds a bare runtime instead, to see what playing does without an audio system.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "WavBytes.h"
#include "platform/assets/AssetFolder.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/LogRecorder.h"
#include "platform/testing/TestRuntime.h"

namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterAudioTypes(); }

  AudioSourceTest() { folder.Write("Sounds/Beep.wav", WavBytes::Tone(0.5f)); }

  // Returns a stopped source, so a test can still set volume or mute before Play. Without a loop
  // it ends after 20 frames of 25 ms.
  AudioSource* MakeSource(bool loop = false) {
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(Resources::Load<AudioClip>("Sounds/Beep"));
    source->SetLoop(loop);
    return source;
  }

  AssetFolder folder;
  TestRuntime test{folder.root()};
};

TEST_F(AudioSourceTest, PlaysForTheLengthOfItsClip) {
  AudioSource* source = MakeSource();
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  test.RunFrames(19);  // 0.475 s
  EXPECT_TRUE(source->isPlaying());
  test.RunFrames(1);  // 0.5 s: the clip has ended
  EXPECT_FALSE(source->isPlaying());

  source->Play();  // plays again from the start, on the voice it freed
  test.RunFrames(10);
  EXPECT_TRUE(source->isPlaying());
  // A count of 2 would mean that the second Play took a new voice and left the finished one
  // behind.
  EXPECT_EQ(test.audio().VoiceCount(), 1);
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStopped) {
  AudioSource* source = MakeSource(true);
  source->Play();
  // Six times the clip's length, so a loop that ended after one pass or a few would be caught.
  test.RunSeconds(3.0f);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  // Runs a frame after the stop, to see that the frame update does not start the loop again.
  test.RunFrames(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStopping) {
  AudioSource* source = MakeSource(true);
  source->SetVolume(0.6f);
  source->Play();
  // Muting changes the gain only: the volume of 0.6 is kept apart and comes back when the mute is
  // lifted, with no frame run in between.
  source->SetMute(true);
  test.RunFrames(4);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(test.audio().GainOf(*source), 0.0f);
  source->SetMute(false);
  EXPECT_FLOAT_EQ(test.audio().GainOf(*source), 0.6f);

  // A source muted before it starts starts silent.
  AudioSource* quiet = MakeSource(true);
  quiet->SetMute(true);
  quiet->Play();
  EXPECT_TRUE(quiet->isPlaying());
  EXPECT_EQ(test.audio().GainOf(*quiet), 0.0f);
}

TEST_F(AudioSourceTest, VolumeStaysWithinZeroAndOne) {
  AudioSource* source = MakeSource();
  // Pairs of the volume given and the volume kept: 2 is cut to 1 and -1 raised to 0. NaN fails
  // every ordered comparison, so it needs its own care in a clamp; it has to end as 0.
  const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {std::nanf(""), 0.0f}};
  for (const auto& [given, kept] : cases) {
    source->SetVolume(given);
    EXPECT_EQ(source->volume(), kept) << given;
  }
}

TEST_F(AudioSourceTest, SourcesPlayingTogetherTakeOneVoiceEach) {
  AudioSource* first = MakeSource();
  AudioSource* second = MakeSource(true);
  first->Play();
  second->Play();
  EXPECT_EQ(test.audio().VoiceCount(), 2);
  // Longer than the half-second clip, so the plain source has ended while the looping one goes on.
  test.RunSeconds(1.0f);
  EXPECT_FALSE(first->isPlaying());
  EXPECT_TRUE(second->isPlaying());
}

TEST_F(AudioSourceTest, DisablingOrANewClipStopsPlayback) {
  AudioSource* source = MakeSource(true);
  source->Play();
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());

  // Created after the deactivation, so the single warning expected below comes from the refused
  // Play.
  LogRecorder log;
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find("'Speaker' cannot play while it is disabled"), std::string::npos);

  // Playing has to work again first; otherwise the check after SetClip would pass on a source that
  // was silent anyway.
  source->gameObject().SetActive(true);
  source->Play();
  folder.Write("Sounds/Other.wav", WavBytes::Tone(1.0f));
  source->SetClip(Resources::Load<AudioClip>("Sounds/Other"));
  EXPECT_FALSE(source->isPlaying());
}

// The sources come from JSON here, with no call to Play. Alarm leaves out _playOnAwake and still
// plays, so playing on wake is the default, and Quiet turns it off. Alarm loops, which keeps it
// playing past the half-second clip when it is checked after one second.
TEST_F(AudioSourceTest, APrefabSourceCanPlayWhenItWakes) {
  folder.Write("Prefabs/Alarm.json", R"({"name": "Alarm", "components": [
      {"type": "AudioSource", "_clip": {"asset": "Sounds/Beep"}, "_loop": true, "_volume": 0.5}]})");
  folder.Write("Prefabs/Quiet.json", R"({"name": "Quiet", "components": [
      {"type": "AudioSource", "_clip": {"asset": "Sounds/Beep"}, "_playOnAwake": false}]})");
  GameObject* alarm = test.Instantiate("Prefabs/Alarm");
  GameObject* quiet = test.Instantiate("Prefabs/Quiet");
  ASSERT_TRUE(alarm && quiet);
  test.RunSeconds(1.0f);
  EXPECT_TRUE(alarm->GetComponent<AudioSource>()->isPlaying());
  EXPECT_FLOAT_EQ(test.audio().GainOf(*alarm->GetComponent<AudioSource>()), 0.5f);
  EXPECT_FALSE(quiet->GetComponent<AudioSource>()->isPlaying());
  EXPECT_TRUE(test.errors().empty());
}

TEST(AudioWithoutSystemTest, PlayingIsReportedAsAnError) {
  RegisterAudioTypes();
  AssetFolder folder;
  folder.Write("Sounds/Beep.wav", WavBytes::Tone(0.5f));
  Runtime runtime;
  // Set by hand, because this bare runtime gets no asset root from a test helper. The clip must
  // load, since its name is part of the expected message.
  Resources::SetRoot(folder.root());
  LogRecorder log;
  auto* source = GameObject::Create("Radio")->AddComponent<AudioSource>();
  source->SetClip(Resources::Load<AudioClip>("Sounds/Beep"));
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("'Radio' cannot play 'Sounds/Beep': this runtime has no AudioSystem"), std::string::npos)
      << log.Errors()[0];
}

}  // namespace
