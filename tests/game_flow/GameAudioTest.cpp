#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "foundation/SoundManager.h"
#include "game_common/GlobalVar.h"
#include "game_common/SoundIds.h"
#include "game_flow/GameOverState.h"
#include "game_flow/GameState.h"
#include "game_flow/PrepareState.h"
#include "platform/audio/AudioMixdown.h"
#include "platform/audio/PeakLimiter.h"
#include "player/PlayerUnit.h"

namespace {

using App::GameScene::Controllers::States::GameOverState;
using App::GameScene::Controllers::States::PrepareState;
using App::GameScene::Libs::GlobalVar;
using Quillbase::Sounds::SoundKind;
using Quillbase::Sounds::SoundManager;
namespace SoundIds = App::Libs::SoundIds;

// Peak level above which a stretch counts as audible; it is compared with the quietest window, so
// a single loud moment cannot hide a gap.
constexpr float kAudible = 0.05f;

// A stage played headless through the real sound manager and assets; the null audio backend's
// mix in memory is what a speaker would have played.
class GameAudioTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { GameSceneFixture::RegisterTypes(); }
  void SetUp() override {
    GlobalVar::Score = 0;
    GlobalVar::NumCoins = 0;
    GlobalVar::LivingEnemies.reset();
    // Needed before the stage runs, because the played length is later computed from the captured
    // samples.
    mix().capturing = true;
  }
  AudioMixdown& mix() { return *game.test.audio().Mixdown(); }
  // Runs `frames` frames, noting the effects heard; returns the peak of the quietest quarter
  // second (music has rests shorter than that).
  float RunListening(int frames, std::vector<std::string>& effects) {
    // Only full windows count: frames left over after the last multiple of 10 are ignored, and a
    // run shorter than 10 frames returns the initial 1.0. Callers that use the result should pass
    // at least 10.
    constexpr int kWindowFrames = 10;
    float quietest = 1.0f, window = 0.0f;
    for (int i = 1; i <= frames; ++i) {
      game.test.RunFrames(1);
      window = std::max(window, mix().recentPeak);
      if (i % kWindowFrames == 0) {
        quietest = std::min(quietest, window);
        window = 0.0f;
      }
      for (const auto& channel : SoundManager::Instance().GetChannels()) {
        // Channels 0 and 1 are left out. An effect is added again on each frame it is still
        // playing, so the list shows what was heard, not how often.
        if (channel->IsPlaying() && channel->Id() >= 2) effects.push_back(channel->EntityId().value_or(""));
      }
    }
    return quietest;
  }
  // Matches by prefix, so one constant can stand for a family of sound ids. A channel without an
  // id was noted as an empty string, which matches no non-empty prefix.
  static bool Heard(const std::vector<std::string>& effects, const std::string& prefix) {
    return std::any_of(effects.begin(), effects.end(), [&](const std::string& id) { return id.starts_with(prefix); });
  }
  GameSceneFixture game;
};

TEST_F(GameAudioTest, AStagePlayedIsNeverSilentAndEachActionIsHeard) {
  ASSERT_TRUE(game.Play(1));
  std::vector<std::string> effects;
  EXPECT_GT(RunListening(20, effects), kAudible) << "the music plays while the stage waits for its first touch";
  ASSERT_TRUE(game.TouchToStart());

  game.test.PointerDown({270, 300});
  // Lets the game see the touch at its starting point before the finger moves, so that the move
  // registers as a drag.
  game.test.RunFrames(2);
  game.test.PointerMove({270, 420});  // forward, into the first enemies
  EXPECT_GT(RunListening(120, effects), kAudible) << "music and the intake's hum under everything";
  // Checked while the finger is still down, since the hum has to stop once it is lifted.
  EXPECT_TRUE(SoundManager::Instance().IsPlaying(SoundKind::Voice, SoundIds::IntakeHum));
  EXPECT_TRUE(Heard(effects, SoundIds::SwallowBody)) << "a pop per swallowed figure";
  game.test.PointerUp();
  RunListening(10, effects);
  EXPECT_TRUE(Heard(effects, SoundIds::ShotPrefix)) << "lifting the finger fires, with its sound";
  EXPECT_FALSE(SoundManager::Instance().IsPlaying(SoundKind::Voice, SoundIds::IntakeHum)) << "the hum ends with the run";

  // The listening and pointer steps alone run 152 frames, about 3.8 seconds at 40 frames a second,
  // so the bound fails if parts of the run were not captured.
  const float played = static_cast<float>(mix().samples.size()) / AudioMixdown::kRate;
  EXPECT_GT(played, 3.5f);
  EXPECT_GT(mix().peak, 0.3f);
}

TEST_F(GameAudioTest, MutingSilencesThePlayingMusicAtOnce) {
  ASSERT_TRUE(game.Play(1));
  std::vector<std::string> effects;
  ASSERT_GT(RunListening(10, effects), kAudible);
  SoundManager::Instance().Mute(true);
  game.test.RunFrames(1);  // the frame mixed before the switch
  EXPECT_EQ(RunListening(20, effects), 0.0f);
  SoundManager::Instance().Mute(false);
  // The music has to come back without being started again: nothing but the mute switch was
  // touched.
  EXPECT_GT(RunListening(20, effects), kAudible);
}

// One loop for the whole session: a game over, its ad and the reload of the stage leave the music
// playing where it was, at its volume, instead of fading it out and starting it again.
TEST_F(GameAudioTest, TheMusicPlaysOnThroughAGameOverIntoTheRetry) {
  ASSERT_TRUE(game.Play(1));
  ASSERT_TRUE(game.TouchToStart());
  const auto& music = *SoundManager::Instance().GetChannels()[0];
  ASSERT_TRUE(music.IsPlaying());
  const float startedAt = music.StartTime();
  float quietest = music.Volume();
  const auto whileListening = [&](auto done) {
    return game.test.RunUntil([&] {
      quietest = std::min(quietest, music.IsPlaying() ? music.Volume() : 0.0f);
      return done();
    }, 20.0f);
  };
  game.test.PointerDown({270, 300});
  game.test.RunFrames(2);
  game.test.PointerMove({570, 300});  // right, off the course
  ASSERT_TRUE(whileListening([&] {
    const auto* over = dynamic_cast<GameOverState*>(game.controller()->CurrentState());
    return over && over->CurrentState() == GameOverState::State::WaitInput;
  }));
  game.test.PointerUp();
  game.test.RunFrames(1);
  ASSERT_TRUE(game.Tap("GameOverScreen/QuitButton"));
  ASSERT_TRUE(whileListening([&] { return game.controller() && dynamic_cast<PrepareState*>(game.controller()->CurrentState()); }));
  EXPECT_EQ(music.EntityId(), SoundIds::PlayMusic);
  EXPECT_EQ(music.StartTime(), startedAt) << "not started again";
  EXPECT_EQ(quietest, 1.0f) << "never faded";
}

// The worst the game can do at once: music, the hum and the six loudest effects, all started in
// one frame at full volume. They add up to about 1.5 times full scale; the mix stays under it.
TEST_F(GameAudioTest, EveryChannelStartedAtFullVolumeAtOnceIsLimitedNotClipped) {
  ASSERT_TRUE(game.Play(1));
  SoundManager& sounds = SoundManager::Instance();
  sounds.Mute(false);
  sounds.Play(SoundKind::Bgm, SoundIds::PlayMusic, SoundManager::LoopInfinite);
  sounds.Play(SoundKind::Voice, SoundIds::IntakeHum, SoundManager::LoopInfinite);
  for (const char* id : {"bomb_blast", "tower_break", "shot_4", "shot_3", "kill", "board_crack"}) {
    sounds.Play(SoundKind::Se, id);
  }
  for (const auto& channel : sounds.GetChannels()) {
    EXPECT_TRUE(channel->IsPlaying()) << "channel " << channel->Id();
    EXPECT_EQ(channel->Volume(), 1.0f) << "channel " << channel->Id();
  }
  mix().peak = 0.0f;
  game.test.RunSeconds(1.5f);
  EXPECT_LE(mix().peak, PeakLimiter::Ceiling);
  EXPECT_GT(mix().peak, 0.8f) << "still loud";
}

}  // namespace
