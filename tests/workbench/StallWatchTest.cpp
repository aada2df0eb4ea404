#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BotFinger.h"
#include "game_common/GlobalVar.h"
#include "game_flow/GameSceneFixture.h"
#include "workbench/StallWatch.h"

namespace {

using App::GameScene::Libs::GlobalVar;

class StallWatchTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { GameSceneFixture::RegisterTypes(); }
  void SetUp() override {
    GlobalVar::LivingEnemies.reset();
    GlobalVar::StageNo = 5;
    ASSERT_TRUE(game.Play(5));
  }
  // Frames of the game with the watch looking after each; what it said on stderr.
  std::string Watch(float seconds) {
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < static_cast<int>(seconds * 40.0f); ++frame) {
      game.test.RunFrames(1);
      watch.Observe();
    }
    return testing::internal::GetCapturedStderr();
  }

  GameSceneFixture game;
  StallWatch watch;
};

// Left alone on a screen or in play, an attempt is reported with its stage and place, once the
// stall time is up and not before, and the stage is loaded again from its layout.
TEST_F(StallWatchTest, AnAttemptLeftStandingIsReportedWhereItStandsAndStartsAfresh) {
  struct Case {
    bool touch;  // start the stage, then leave the runner standing
    const char* where;
  };
  for (const Case& c : std::vector<Case>{{false, "before the first touch"}, {true, "in play"}}) {
    SCOPED_TRACE(c.where);
    if (c.touch) {
      ASSERT_TRUE(game.TouchToStart());
    }
    const App::GameScene::Entities::Stage* first = game.stage();
    EXPECT_EQ(Watch(StallWatch::StallSeconds - 1.0f), "") << "reported before the stall time was up";
    EXPECT_EQ(game.stage(), first);
    const std::string said = Watch(2.0f);
    EXPECT_NE(said.find("stuck on stage 5 " + std::string(c.where) + " at x 0.0 z 0.0"), std::string::npos) << said;
    EXPECT_NE(said.find("in zone 1 of "), std::string::npos) << said;
    EXPECT_EQ(watch.StallsSeen(), c.touch ? 2 : 1);
    ASSERT_TRUE(game.test.RunUntil([&] { return game.stage() && game.stage() != first; }, 10.0f)) << "not loaded again";
    ASSERT_TRUE(game.Play(5));
  }
}

// The bot playing on is progress all along: it clears stages, and nothing is reported.
TEST_F(StallWatchTest, ABotPlayingOnIsNeverStuck) {
  BotFinger finger;
  const std::string said = Watch(2.0f * StallWatch::StallSeconds);
  EXPECT_EQ(said, "");
  EXPECT_EQ(watch.StallsSeen(), 0);
  EXPECT_GE(GlobalVar::StageNo, 6) << "the bot cleared no stage in the time";
}

}  // namespace
