#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BotFinger.h"
#include "game_flow/GameSceneFixture.h"
#include "game_flow/GameState.h"
#include "game_flow/GlobalVar.h"
#include "enemies/Enemy.h"
#include "platform/core/Transform.h"

namespace {

using App::GameScene::Controllers::States::GameState;
using App::GameScene::Libs::GlobalVar;

class AutoplayBotTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { GameSceneFixture::RegisterTypes(); }
  void SetUp() override { GlobalVar::LivingEnemies.reset(); }

  // The runner put at `where` before the first touch, then the bot starts the stage by itself.
  void StartAt(int stageNo, const std::string& beside, float before) {
    GlobalVar::StageNo = stageNo;
    ASSERT_TRUE(game.Play(stageNo));
    const Transform* mark = game.stage()->transform().Find(beside);
    ASSERT_NE(mark, nullptr);
    gapAt = mark->position().z;
    game.player()->transform().SetPosition(glm::vec3(mark->position().x, 0.0f, gapAt - before));
    ASSERT_TRUE(game.test.RunUntil([&] { return dynamic_cast<GameState*>(game.controller()->CurrentState()); }, 10.0f));
  }
  int EnemiesAlive() const {
    int alive = 0;
    for (const auto* enemy : game.stage()->GetActiveEnemies()) alive += enemy && enemy->IsAlive();
    return alive;
  }

  GameSceneFixture game;
  BotFinger finger;
  float gapAt = 0.0f;
};

// Put down at the edge of a gap whose bridge is still sunk, with the zone that raises it standing
// idle more than a hunt away behind it, the bot has to turn back for them, clear the zone and
// cross once the bridge is up. (It used to turn back and forth on the edge for good: one step back
// showed ground along the course again, one step forward showed the gap again.)
TEST_F(AutoplayBotTest, AtASunkBridgeItFetchesTheZoneBehindAndCrosses) {
  struct Case {
    int stage;
    const char* bridge;
    float before;  // metres short of the gap
  };
  for (const Case& c : std::vector<Case>{{7, "Bridge1", 1.4f}, {12, "Bridge1", 1.0f}}) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    StartAt(c.stage, c.bridge, c.before);  // past the zone's trigger: its figures stay where they stand
    game.test.RunFrames(2);
    ASSERT_LT(game.player()->transform().position().z, gapAt);
    const int before = EnemiesAlive();
    ASSERT_GT(before, 0);
    const bool crossed = game.test.RunUntil([&] { return game.player()->transform().position().z > gapAt + 5.0f; }, 60.0f);
    EXPECT_TRUE(crossed) << "the runner stands at z " << game.player()->transform().position().z << " with "
                         << EnemiesAlive() << " of " << before << " enemies alive";
    EXPECT_TRUE(game.player()->IsAlive());
  }
}

// Left on a side pad's far corner once the figures this side are gone, the way on along the course
// leads off the pad's edge and so does the way to the figures ahead: the bot steps back across
// to the strip and goes on (it used to stand on the corner for good).
TEST_F(AutoplayBotTest, FromASidePadsCornerItStepsBackOntoTheStrip) {
  StartAt(13, "SetPieces/Board2", 12.0f);  // on the strip beside the pad, short of the second board
  for (auto* enemy : game.stage()->GetActiveEnemies()) {
    if (enemy && enemy->transform().position().z < gapAt) enemy->gameObject().SetActive(false);
  }
  const auto corner = glm::vec3(3.7f, 0.0f, 63.4f);  // the pad spans x 2 to 5, z 56 to 64
  game.test.RunUntil([&] { game.player()->transform().SetPosition(corner); return false; }, 0.5f);
  const auto onStrip = [&] { return game.player() && game.player()->transform().position().x < 2.0f; };
  EXPECT_TRUE(game.test.RunUntil(onStrip, 10.0f)) << "the runner stands at x " << game.player()->transform().position().x
                                                  << " z " << game.player()->transform().position().z;
  EXPECT_TRUE(game.player()->IsAlive());
}

}  // namespace
