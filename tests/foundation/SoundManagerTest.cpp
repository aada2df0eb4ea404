/*
 * Plays, stops, fades and mutes generated tones through the one SoundManager and checks what its
 * channels report and what gain their sources are heard at. Folder() writes the tones and a scene
 * once, a runtime opens over that folder, and StartedIn() creates the manager and runs one frame
 * before anything is played. Channel 0 carries music, channel 1 voice and channels 2 to 7 effects,
 * and the same number picks a channel's AudioSource on the manager's object. Time moves only when
 * a test runs frames or seconds, so a Play or Stop call and the next check see the same clock
 * unless the test advances it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/AudioClipChannel.h"
#include "foundation/AudioClipEntity.h"
#include "foundation/FoundationTypes.h"
#include "foundation/MasterVolume.h"
#include "foundation/SoundManager.h"
#include "platform/assets/AssetFolder.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WavBytes.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/LogCapture.h"
#include "platform/testing/TestRuntime.h"

namespace {

using Quillbase::Sounds::ISoundChannel;
using Quillbase::Sounds::MasterVolume;
using Quillbase::Sounds::SoundKind;
using Quillbase::Sounds::SoundManager;
using Quillbase::Sounds::Impl::AudioClipChannel;
using Quillbase::Sounds::Impl::AudioClipEntity;

// Sounds of 2 s ("music_a", "music_b", "se_0" to "se_6"), one of 0.1 s ("short") and a scene.
const AssetFolder& Folder() {
  // Built on the first call and shared by later ones, so the types are registered and the files
  // written once per process, whichever test runs first.
  static const AssetFolder folder = [] {
    RegisterFoundationTypes();
    AssetFolder made;
    for (const std::string id : {"music_a", "music_b", "se_0", "se_1", "se_2", "se_3", "se_4", "se_5", "se_6"}) {
      // Two seconds is long enough to outlast the waits in which a sound must still be playing,
      // and short enough for a test to run past its end.
      made.Write("Sounds/" + id + ".wav", WavBytes::Tone(2.0f));
    }
    made.Write("Sounds/short.wav", WavBytes::Tone(0.1f));
    made.Write("Scenes/Other.json", R"({ "name": "Other", "children": [ { "name": "Thing" } ] })");
    return made;
  }();
  return folder;
}

// The manager after its first frame, when it has read the stored volumes.
SoundManager& StartedIn(TestRuntime& test) {
  // Instance() comes before the frame, so that this is the manager's first one. Volumes a test
  // wants the manager to start with must be saved before this call.
  SoundManager& manager = SoundManager::Instance();
  test.RunFrames(1);
  return manager;
}

// A fresh runtime (and data folder) with a started manager.
struct Session {
  // Must stay declared ahead of manager: members are initialised in declaration order, and
  // StartedIn() needs a finished runtime.
  TestRuntime test{Folder().root()};
  SoundManager& manager = StartedIn(test);

  // The index is not checked, so id must lie from 0 to NumChannels - 1.
  const ISoundChannel& Channel(int id) const { return *manager.GetChannels()[static_cast<size_t>(id)]; }
  // Relies on one source per channel, added in channel order. A channel with a second source would
  // shift the sources after it.
  AudioSource& Source(int id) const { return *manager.gameObject().GetComponents<AudioSource>()[static_cast<size_t>(id)]; }
  // What the channel's sound is heard at.
  float Gain(int id) { return test.audio().GainOf(Source(id)); }
};

TEST(SoundManagerTest, ASeventhEffectTakesTheOldestChannelOrRestartsItsOwn) {
  struct Case {
    const char* seventh;
    int channel;
  };
  // With channels 2 to 7 full, the new "se_6" takes channel 2, while "se_3" is already on channel
  // 3 + 2 = 5 and starts again there, leaving the oldest channel alone.
  for (const Case c : {Case{"se_6", 2}, Case{"se_3", 5}}) {
    SCOPED_TRACE(c.seventh);
    Session s;
    for (int i = 0; i < 6; ++i) s.manager.Play(SoundKind::Se, "se_" + std::to_string(i));  // in one frame
    for (int id = 2; id < 8; ++id) EXPECT_EQ(s.Channel(id).EntityId(), "se_" + std::to_string(id - 2));
    s.test.RunSeconds(0.5f);
    // The six sounds began in one frame, so channel 2's start time also serves as the reference
    // when channel 5 is the one restarted.
    const float firstStart = s.Channel(2).StartTime();
    s.manager.Play(SoundKind::Se, c.seventh);
    EXPECT_EQ(s.Channel(c.channel).EntityId(), c.seventh);
    EXPECT_NEAR(s.Channel(c.channel).StartTime() - firstStart, 0.5f, 1e-4f);
    // The first six end 2 s after they started; only the channel started again plays on.
    s.test.RunSeconds(1.6f);
    for (int id = 2; id < 8; ++id) EXPECT_EQ(s.Channel(id).IsPlaying(), id == c.channel) << id;
  }
}

TEST(SoundManagerTest, TheSameMusicKeepsPlayingAndOtherMusicReplacesIt) {
  Session s;
  s.manager.Play(SoundKind::Bgm, "music_a", SoundManager::LoopInfinite);
  const float started = s.Channel(0).StartTime();
  // Moves the clock on, so that a restart would show as a later start time. Without it the
  // equality below would prove nothing.
  s.test.RunFrames(10);
  s.manager.Play(SoundKind::Bgm, "music_a", SoundManager::LoopInfinite);
  EXPECT_EQ(s.Channel(0).StartTime(), started);
  EXPECT_TRUE(s.manager.IsPlaying(SoundKind::Bgm, "music_a"));
  s.manager.Play(SoundKind::Bgm, "music_b", SoundManager::LoopInfinite);
  EXPECT_EQ(s.Channel(0).EntityId(), "music_b");
  EXPECT_GT(s.Channel(0).StartTime(), started);
  EXPECT_FALSE(s.manager.IsPlaying(SoundKind::Bgm, "music_a"));
}

TEST(SoundManagerTest, MusicStartedWhileTheOldFadesOutPlaysOnAtTheMasterVolume) {
  // The same music is tried as well as another, because a repeated request for playing music is
  // normally ignored; while it fades, the request has to take effect.
  for (const char* next : {"music_a", "music_b"}) {
    SCOPED_TRACE(next);
    Session s;
    s.manager.Play(SoundKind::Bgm, "music_a", SoundManager::LoopInfinite);
    s.manager.Stop(SoundKind::Bgm, 2.0f);
    s.test.RunSeconds(0.5f);
    EXPECT_NEAR(s.Channel(0).Volume(), 0.75f, 1e-3f);
    s.manager.Play(SoundKind::Bgm, next, SoundManager::LoopInfinite);  // fading music is let through
    // The old fade had 1.5 s left, so had it survived the new Play, it would have silenced and
    // stopped the channel within these 3 s.
    s.test.RunSeconds(3.0f);
    EXPECT_TRUE(s.manager.IsPlaying(SoundKind::Bgm, next));
    EXPECT_EQ(s.Channel(0).Volume(), 1.0f);
    EXPECT_EQ(s.Gain(0), 1.0f);
  }
}

TEST(SoundManagerTest, IsPlayingLooksAtTheKindsChannelsAndTheirLastIdentifiers) {
  Session s;
  // An empty identifier asks whether the kind has any sound playing at all.
  EXPECT_FALSE(s.manager.IsPlaying(SoundKind::Se, ""));
  s.manager.Play(SoundKind::Se, "short");
  // No channel serves Ambient, so this starts nothing, and "se_0" is later found neither under
  // Ambient nor among the effects.
  s.manager.Play(SoundKind::Ambient, "se_0");
  EXPECT_TRUE(s.manager.IsPlaying(SoundKind::Se, ""));
  EXPECT_TRUE(s.manager.IsPlaying(SoundKind::Se, "short"));
  EXPECT_FALSE(s.manager.IsPlaying(SoundKind::Se, "se_0"));
  EXPECT_FALSE(s.manager.IsPlaying(SoundKind::Bgm, ""));
  EXPECT_FALSE(s.manager.IsPlaying(SoundKind::Voice, "short"));
  EXPECT_FALSE(s.manager.IsPlaying(SoundKind::Ambient, ""));
  EXPECT_FALSE(s.manager.IsPlaying(SoundKind::Ambient, "se_0"));
  s.test.RunSeconds(0.2f);
  EXPECT_FALSE(s.manager.IsPlaying(SoundKind::Se, ""));
  EXPECT_FALSE(s.manager.IsPlaying(SoundKind::Se, "short"));
  EXPECT_EQ(s.Channel(2).EntityId(), "short");  // kept after the sound ended
  // The identifier is optional: a channel that has played nothing has none, which differs from one
  // whose sound has ended.
  for (int id = 0; id < 8; ++id) EXPECT_EQ(s.Channel(id).EntityId().has_value(), id == 2) << id;
}

TEST(SoundManagerTest, ANegativeLoopCountLoopsAndAnyOtherPlaysOnce) {
  Session s;
  struct Case {
    SoundKind kind;
    int loopCount;
    int channel;
    bool playingAfterASecond;
  };
  const Case cases[] = {{SoundKind::Bgm, SoundManager::LoopInfinite, 0, true},
                        {SoundKind::Voice, 0, 1, false},
                        {SoundKind::Se, 3, 2, false}};
  for (const Case& c : cases) s.manager.Play(c.kind, "short", c.loopCount);
  // Ten times the length of the 0.1 s clip, so a sound still playing by then must be looping.
  s.test.RunSeconds(1.0f);
  for (const Case& c : cases) EXPECT_EQ(s.Channel(c.channel).IsPlaying(), c.playingAfterASecond) << c.loopCount;
}

TEST(SoundManagerTest, MuteIsSavedAndReachesOnlyTheSoundsStartedAfterIt) {
  Session s;
  s.manager.Play(SoundKind::Se, "se_0");
  s.manager.Mute(true);
  s.manager.Play(SoundKind::Se, "se_1");
  // An effect takes its volume when it starts, so the one on channel 2 stays at full gain while
  // "se_1", started muted on channel 3, runs silently.
  EXPECT_EQ(s.Gain(2), 1.0f);
  EXPECT_EQ(s.Channel(3).Volume(), 0.0f);
  EXPECT_TRUE(s.Channel(3).IsPlaying());
  EXPECT_EQ(s.Gain(3), 0.0f);
  // On disk: a store opened afresh over the same folder reads them.
  PlayerPrefs::Open(s.test.dataDirectory());
  for (const char* key : {MasterVolume::BgmKey, MasterVolume::SeKey, MasterVolume::VoiceKey, MasterVolume::MuteKey}) {
    EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
  }
  const MasterVolume stored = MasterVolume::Load();
  EXPECT_TRUE(stored.Mute());
  // GetVolume() answers 0 while the switch is on, whatever volume is stored for the kind.
  EXPECT_EQ(stored.GetVolume(SoundKind::Se), 0.0f);
  s.manager.Mute(false);
  // Channels 2 and 3 are still busy with their 2 s tones, so this third effect lands on channel 4.
  s.manager.Play(SoundKind::Se, "se_2");
  EXPECT_EQ(s.Gain(4), 1.0f);
}

TEST(SoundManagerTest, PlayingMusicAndVoiceFollowTheMuteSwitchAtOnce) {
  Session s;
  s.manager.Play(SoundKind::Bgm, "music_a", SoundManager::LoopInfinite);
  s.manager.Play(SoundKind::Voice, "music_b", SoundManager::LoopInfinite);
  // Unlike effects, music and voice that are already playing take the new volume immediately, so
  // no frame is run before the gains are read.
  s.manager.Mute(true);
  EXPECT_EQ(s.Gain(0), 0.0f);
  EXPECT_EQ(s.Gain(1), 0.0f);
  s.manager.Mute(false);
  EXPECT_EQ(s.Gain(0), 1.0f);
  EXPECT_EQ(s.Gain(1), 1.0f);
  // Music fading out keeps fading: unmuting does not bring it back.
  s.manager.Stop(SoundKind::Bgm, 2.0f);
  s.test.RunSeconds(1.0f);
  s.manager.Mute(true);
  s.manager.Mute(false);
  // Halfway through the 2 s fade the gain is about 0.5, whereas music brought back by unmuting
  // would read 1.
  EXPECT_LT(s.Gain(0), 0.6f);
}

TEST(SoundManagerTest, TheManagerPlaysAtTheVolumesStoredWhenItStarts) {
  // Session is not used here because it would start the manager before the test could save its own
  // volumes.
  TestRuntime test(Folder().root());
  const MasterVolume fresh = MasterVolume::Load();
  EXPECT_EQ(fresh.Bgm(), 1.0f);
  EXPECT_EQ(fresh.Se(), 1.0f);
  EXPECT_EQ(fresh.Voice(), 1.0f);
  EXPECT_FALSE(fresh.Mute());
  // The arguments are music, effects, voice and mute. The three volumes differ, so a mixed-up kind
  // shows, and they are exact in binary, so they can be compared without a tolerance.
  MasterVolume(0.5f, 0.25f, 0.75f, false).Save();
  SoundManager& manager = StartedIn(test);
  struct Case {
    SoundKind kind;
    size_t channel;
    float volume;
  };
  for (const Case c : {Case{SoundKind::Bgm, 0, 0.5f}, Case{SoundKind::Se, 2, 0.25f}, Case{SoundKind::Voice, 1, 0.75f}}) {
    manager.Play(c.kind, "se_0");
    EXPECT_EQ(manager.GetChannels()[c.channel]->Volume(), c.volume);
    EXPECT_EQ(test.audio().GainOf(*manager.gameObject().GetComponents<AudioSource>()[c.channel]), c.volume);
  }
  // A reference to the manager's own volumes. Setting the switch here changes what GetVolume()
  // answers without going through Mute().
  MasterVolume& volume = manager.MasterVolume();
  volume.SetMute(true);
  for (const SoundKind kind : {SoundKind::Bgm, SoundKind::Se, SoundKind::Voice, SoundKind::Ambient}) {
    EXPECT_EQ(volume.GetVolume(kind), 0.0f);
  }
  volume.SetMute(false);
  EXPECT_EQ(volume.Voice(), 0.75f);  // muting keeps the stored volume
  // Ambient has no volume of its own, so it reads 0 even when nothing is muted.
  EXPECT_EQ(volume.GetVolume(SoundKind::Ambient), 0.0f);
}

TEST(SoundManagerTest, StoppingMusicFadesItOverTheGivenTimeOrSilencesItAtOnce) {
  Session s;
  s.manager.Play(SoundKind::Bgm, "music_a", SoundManager::LoopInfinite);
  s.manager.Stop(SoundKind::Bgm, 2.0f);
  s.test.RunSeconds(1.0f);
  EXPECT_NEAR(s.Channel(0).Volume(), 0.5f, 1e-3f);
  EXPECT_NEAR(s.Gain(0), 0.5f, 1e-3f);
  // At 1.9 s the volume is down to about 0.05 and the channel still plays. At 2.05 s the fade has
  // reached 0, which stops the channel and releases its clip.
  s.test.RunSeconds(0.9f);
  EXPECT_TRUE(s.Channel(0).IsPlaying());
  s.test.RunSeconds(0.15f);
  EXPECT_FALSE(s.Channel(0).IsPlaying());
  EXPECT_EQ(s.Channel(0).Volume(), 0.0f);
  EXPECT_EQ(s.Source(0).clip(), nullptr);

  s.manager.Play(SoundKind::Bgm, "music_b", SoundManager::LoopInfinite);
  // A time of 0 sets the volume at once, with no frame in between, and leaves no fade whose end
  // would stop the source.
  s.manager.Stop(SoundKind::Bgm, 0.0f);
  EXPECT_EQ(s.Channel(0).Volume(), 0.0f);
  s.test.RunSeconds(1.0f);
  EXPECT_TRUE(s.Channel(0).IsPlaying());  // silent, not stopped
  EXPECT_EQ(s.Gain(0), 0.0f);
}

TEST(SoundManagerTest, ASecondFadeReplacesTheFirstsTargetAndRate) {
  Session s;
  s.manager.Play(SoundKind::Bgm, "music_a", SoundManager::LoopInfinite);
  s.manager.Stop(SoundKind::Bgm, 2.0f);
  s.test.RunSeconds(1.0f);
  s.manager.Stop(SoundKind::Bgm, 4.0f);  // from 0.5 over 4 s: a quarter of the first rate
  // The new rate is 0.5 / 4 = 0.125 per second, so 0.375 is left after this second. At the first
  // rate of 0.5 per second the music would already be silent.
  s.test.RunSeconds(1.0f);
  EXPECT_NEAR(s.Channel(0).Volume(), 0.375f, 1e-3f);
  // Brings the second fade to 3.9 s of its 4 s, just short of its end; the 0.15 s after it carries
  // the fade past.
  s.test.RunSeconds(2.9f);
  EXPECT_TRUE(s.Channel(0).IsPlaying());
  s.test.RunSeconds(0.15f);
  EXPECT_FALSE(s.Channel(0).IsPlaying());
}

TEST(SoundManagerTest, EffectsAndVoiceFadeOverATenthOfASecondWhateverTheTimeGiven) {
  Session s;
  for (const SoundKind kind : {SoundKind::Se, SoundKind::Voice}) {
    s.manager.Play(kind, "se_0");
    // The two effects get a channel each, while the two voice sounds share channel 1, so stopping
    // effects has to reach more than one channel.
    s.manager.Play(kind, "se_1");
    s.manager.Stop(kind, 5.0f);
    // Two frames of 0.025 s are half of the 0.1 s fade, so the sounds must still be playing; the 5
    // s asked for is ignored.
    s.test.RunFrames(2);
    EXPECT_TRUE(s.manager.IsPlaying(kind, ""));
    s.test.RunSeconds(0.1f);
    EXPECT_FALSE(s.manager.IsPlaying(kind, ""));
  }
  s.manager.Play(SoundKind::Bgm, "music_a");
  // Stopping a kind without channels must leave the others alone, so the music is still at full
  // volume a frame later.
  s.manager.Stop(SoundKind::Ambient, 0.0f);
  s.test.RunFrames(1);
  EXPECT_EQ(s.Channel(0).Volume(), 1.0f);
}

// Stop(Se) fades every effect channel, playing or not; an effect started inside that tenth of a
// second ends the fade on its channel instead of being cut off by it.
TEST(SoundManagerTest, AnEffectStartedWhileTheEffectsFadeOutPlaysOnAtTheMasterVolume) {
  Session s;
  s.manager.Play(SoundKind::Se, "se_0");
  s.manager.Stop(SoundKind::Se, 0.0f);
  // Puts the new effect 0.05 s into the 0.1 s fade, while the channels are still on their way
  // down.
  s.test.RunFrames(2);
  s.manager.Play(SoundKind::Se, "se_1");
  s.test.RunSeconds(0.5f);
  EXPECT_FALSE(s.manager.IsPlaying(SoundKind::Se, "se_0"));
  EXPECT_TRUE(s.manager.IsPlaying(SoundKind::Se, "se_1"));
  // Searches by identifier, since the test does not fix which channel the new effect gets. The
  // IsPlaying check above ensures that one holds it.
  for (int id = 2; id < SoundManager::NumChannels; ++id) {
    if (s.Channel(id).EntityId() == "se_1") {
      EXPECT_EQ(s.Channel(id).Volume(), 1.0f);
      EXPECT_EQ(s.Gain(id), 1.0f);
    }
  }
}

TEST(SoundManagerTest, StopRejectsAValueOutsideTheKinds) {
  Session s;
  try {
    s.manager.Stop(static_cast<SoundKind>(4), 1.0f);
    // Reached only when Stop() returns normally. The exception is caught by hand so that its
    // message can be checked for the parameter's name and value.
    ADD_FAILURE() << "no error";
  } catch (const std::out_of_range& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("'kind' is 4"), std::string::npos) << message;
  }
}

TEST(SoundManagerTest, AMissingSoundIsLookedUpOnceAndLeavesTheChannelAsItWas) {
  Session s;
  const LogCapture log;
  s.manager.Play(SoundKind::Bgm, "music_a", SoundManager::LoopInfinite);
  s.manager.Play(SoundKind::Bgm, "missing");
  s.manager.Play(SoundKind::Se, "missing");
  // A failed lookup is cached like a good one: both calls give the same entity, and the load
  // message is logged once although two Play calls also asked for it.
  EXPECT_EQ(&s.manager.GetEntity("missing"), &s.manager.GetEntity("missing"));
  // One message per Play call that got no usable sound. The GetEntity() calls play nothing and add
  // none.
  EXPECT_EQ(log.Count("Unsupported Source Type"), 2);
  EXPECT_EQ(log.Count("Sound 'missing' cannot be loaded from Sounds/missing (.wav or .ogg); it plays nothing"), 1);
  EXPECT_EQ(s.Channel(0).EntityId(), "music_a");
  EXPECT_TRUE(s.Channel(0).IsPlaying());
  EXPECT_FALSE(s.manager.IsPlaying(SoundKind::Se, ""));
}

TEST(SoundManagerTest, TheOneManagerSurvivesASceneLoadWithItsMusic) {
  Session s;
  s.manager.Play(SoundKind::Bgm, "music_a", SoundManager::LoopInfinite);
  ASSERT_TRUE(s.test.LoadScene("Other"));
  s.test.RunFrames(2);
  EXPECT_EQ(&SoundManager::Instance(), &s.manager);
  EXPECT_EQ(s.manager.gameObject().name(), "SoundManager");
  EXPECT_TRUE(s.manager.IsPlaying(SoundKind::Bgm, "music_a"));
  // A second manager on the same object, or channels built again after the load, would raise this
  // count above one source per channel.
  EXPECT_EQ(s.manager.gameObject().GetComponents<AudioSource>().size(), static_cast<size_t>(SoundManager::NumChannels));
}

TEST(SoundManagerTest, ADoubleBufferedChannelStartsAnInterruptingSoundOnItsOtherSource) {
  TestRuntime test(Folder().root());
  GameObject* host = GameObject::Create("Host");
  // Built directly on a bare object, without the manager; the last argument gives the channel two
  // sources to alternate between.
  AudioClipChannel channel(4, *host, true);
  const std::vector<AudioSource*> sources = host->GetComponents<AudioSource>();
  ASSERT_EQ(sources.size(), 2u);
  const AudioClipEntity first("se_0");
  const AudioClipEntity second("se_1");
  channel.Play(first, 0);
  EXPECT_EQ(channel.ActiveSourceIndex(), 0);
  // The first sound is still playing, so the new one starts on source 1 and source 0 is stopped.
  // The next Play goes back to source 0 in the same way.
  channel.Play(second, 0);
  EXPECT_EQ(channel.ActiveSourceIndex(), 1);
  EXPECT_FALSE(sources[0]->isPlaying());
  EXPECT_TRUE(sources[1]->isPlaying());
  EXPECT_EQ(sources[1]->clip(), second.GetSource<AudioClip>());
  channel.Play(first, 0);
  EXPECT_EQ(channel.ActiveSourceIndex(), 0);
  // Volumes above 1 are clamped to 1.
  channel.SetVolume(1.5f);
  EXPECT_EQ(channel.Volume(), 1.0f);
  // Stop() mutes and empties both sources, not just the active one, but keeps the last identifier,
  // so EntityId() alone does not tell whether a sound is playing.
  channel.Stop();
  for (const AudioSource* source : sources) {
    EXPECT_TRUE(source->mute());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->clip(), nullptr);
  }
  EXPECT_EQ(channel.EntityId(), "se_0");
  EXPECT_FALSE(channel.IsPlaying());
}

TEST(SoundManagerTest, TheShippedClickPlaysAsAnEffect) {
  // Called only for the type registration inside it, as the runtime below reads the shipped assets
  // instead of the generated folder.
  Folder();  // the types
  TestRuntime test(NOZZLE_ASSETS_DIR);
  const LogCapture log;
  SoundManager& manager = StartedIn(test);
  manager.Play(SoundKind::Se, "DM-CGS-01");
  EXPECT_TRUE(manager.IsPlaying(SoundKind::Se, "DM-CGS-01"));
  // No such message means that the clip was found and loaded, where a missing sound would have
  // logged one on Play.
  EXPECT_EQ(log.Count("Unsupported Source Type"), 0);
  test.RunSeconds(0.2f);  // a click, not a tune
  EXPECT_FALSE(manager.IsPlaying(SoundKind::Se, ""));
}

}  // namespace
