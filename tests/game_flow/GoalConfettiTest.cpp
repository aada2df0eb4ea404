// The goal of every layout celebrates: the runner entering its volume bursts the confetti once,
// above the goal line, and the pieces fall and are gone within their lifetime.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "game_common/ConstValue.h"
#include "game_common/GlobalVar.h"
#include "platform/core/Objects.h"
#include "platform/render/ParticleSystem.h"
#include "props/Goal.h"

namespace {

using App::GameScene::Entities::Goal;

// Sums over each particle system under the goal, so the total holds however the confetti is split
// among systems.
int ConfettiCount(const Goal& goal) {
  int count = 0;
  for (const ParticleSystem* particles : goal.GetComponentsInChildren<ParticleSystem>()) count += particles->particleCount();
  return count;
}

// With no piece alive the result stays at -1e9, so a check for a minimum height fails instead of
// passing on an empty burst.
float HighestPiece(const Goal& goal) {
  float highest = -1e9f;
  for (const ParticleSystem* particles : goal.GetComponentsInChildren<ParticleSystem>()) {
    for (const Particle& p : particles->particles()) highest = std::max(highest, p.position.y);
  }
  return highest;
}

class GoalConfettiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { GameSceneFixture::RegisterTypes(); }
  // LivingEnemies is global and outlives a test, so it is cleared before each one.
  void SetUp() override { App::GameScene::Libs::GlobalVar::LivingEnemies.reset(); }
  GameSceneFixture game;
};

TEST_F(GoalConfettiTest, EveryLayoutHasOneGoalThatIsQuietUntilTheRunnerArrives) {
  // The debug stage is listed by hand because the loop below adds just 1 to NumStageData.
  std::vector<int> stageNos{App::Libs::ConstValue::DebugStage};
  for (int stageNo = 1; stageNo <= App::Libs::ConstValue::NumStageData; ++stageNo) stageNos.push_back(stageNo);
  for (const int stageNo : stageNos) {
    ASSERT_TRUE(game.Play(stageNo)) << "stage " << stageNo;
    const std::vector<Goal*> goals = FindObjectsOfType<Goal>();
    ASSERT_EQ(goals.size(), 1u) << "stage " << stageNo;
    EXPECT_FALSE(goals[0]->HasCelebrated()) << "stage " << stageNo;
    EXPECT_EQ(ConfettiCount(*goals[0]), 0) << "stage " << stageNo;
  }
  for (const std::string& e : game.test.errors()) ADD_FAILURE() << e;
}

TEST_F(GoalConfettiTest, TheRunnerInTheGoalBurstsTheConfettiOnceAndItFallsAway) {
  ASSERT_TRUE(game.Play(1));
  Goal* goal = FindObjectOfType<Goal>();
  ASSERT_NE(goal, nullptr);
  const glm::vec3 line = goal->transform().position();
  game.player()->transform().SetPosition(line);
  // Gives the volume up to one second of frames to notice the runner, who was placed there
  // directly instead of running in.
  ASSERT_TRUE(game.test.RunUntil([&] { return game.player()->IsInGoal(); }, 1.0f));
  EXPECT_TRUE(goal->HasCelebrated());
  const int burst = ConfettiCount(*goal);
  EXPECT_GE(burst, 100) << "a handful of pieces would not read as a celebration";
  game.test.RunSeconds(0.4f);
  EXPECT_GT(HighestPiece(*goal), line.y + 4.0f) << "thrown up above the goal's bar";

  goal->OnRunnerReached();  // leaving the volume reports the goal again
  // When the height check above holds, at least one piece is still flying, so a second burst as
  // large as the first would lift the count over it: with 100 thrown and 60 left it would read
  // 160.
  EXPECT_LE(ConfettiCount(*goal), burst) << "no second burst";
  game.test.RunSeconds(2.5f);
  EXPECT_EQ(ConfettiCount(*goal), 0) << "every piece has fallen away";
  for (const std::string& e : game.test.errors()) ADD_FAILURE() << e;
}

}  // namespace
