#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BotFinger.h"
#include "enemies/Enemy.h"
#include "game_common/GlobalVar.h"
#include "game_flow/ClearState.h"
#include "game_flow/GameOverState.h"
#include "game_flow/GameSceneFixture.h"
#include "game_flow/GameState.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "player/Bag.h"
#include "stage/FallingBoard.h"

namespace {

using App::GameScene::Controllers::States::ClearState;
using App::GameScene::Controllers::States::GameOverState;
using App::GameScene::Controllers::States::GameState;
using App::GameScene::Entities::Enemy;
using App::GameScene::Libs::GlobalVar;

class AutoplayBotTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { GameSceneFixture::RegisterTypes(); }

  // The runner put at `where` before the first touch, then the bot starts the stage by itself.
  void StartAt(int stageNo, const std::string& beside, float before) {
    GlobalVar::StageNo = stageNo;
    GlobalVar::LivingEnemies.reset();  // the full cast, whatever an attempt before left
    ASSERT_TRUE(game.Play(stageNo));
    const Transform* mark = game.stage()->transform().Find(beside);
    ASSERT_NE(mark, nullptr);
    gapAt = mark->position().z;
    game.player()->transform().SetPosition(glm::vec3(mark->position().x, 0.0f, gapAt - before));
    ASSERT_TRUE(game.test.RunUntil([&] { return dynamic_cast<GameState*>(game.controller()->CurrentState()); }, 10.0f));
  }
  // Leaves the runner where it stands, short of the board at `gapAt`, with the board fallen and of
  // the last zone only `survivor` alive, moved to `survivorAt`; the zones before fall as shots
  // would fell them.
  Ref<Enemy> StrandBeforeTheFallenBoard(const std::string& survivor, glm::vec3 survivorAt) {
    Input::SetFilter(nullptr);  // the runner stands still meanwhile: a moving body is not put in place
    const glm::vec3 edge = game.player()->transform().position();
    const Ref<Enemy> last = game.stage()->transform().Find(survivor)->GetComponent<Enemy>();
    const auto onlyTheSurvivor = [&] {
      for (Enemy* enemy : game.stage()->GetActiveEnemies()) {
        if (enemy && enemy != last.get() && enemy->IsAlive() && enemy->IsVisible()) enemy->Die();
      }
      return game.stage()->GetLatestActiveZoneNumber() == game.stage()->NumZones() && EnemiesAlive() == 1;
    };
    EXPECT_TRUE(game.test.RunUntil(onlyTheSurvivor, 20.0f));
    const auto* board = game.stage()->transform().Find("SetPieces/Board1")->GetComponent<App::GameScene::Entities::FallingBoard>();
    game.player()->transform().SetPosition(glm::vec3(edge.x, 0.0f, gapAt));  // a step onto the board sets it trembling
    game.test.RunFrames(2);
    game.player()->transform().SetPosition(edge);
    EXPECT_TRUE(game.test.RunUntil([&] { return board->HasFallen(); }, 5.0f));
    game.player()->transform().SetPosition(edge);
    last->transform().SetPosition(survivorAt);
    game.test.RunFrames(1);
    Input::SetFilter(&finger);
    return last;
  }
  const App::GameScene::Entities::Bag& Bag() const {
    return *game.player()->GetComponentInChildren<App::GameScene::Entities::Bag>();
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

// Stage 17's last board fell with the runner back on the near side (a shooter's ball threw it back
// across) and the last zone's shooter still standing 21 m beyond: nothing fills that gap again.
// The bot shoots the shooter from the edge if the bag holds a shot, walks into the gap, and after
// CONTINUE, with the board back, clears the stage. (It used to stand at the edge for good.)
TEST_F(AutoplayBotTest, CutOffByAFallenBoardItShootsWhatItReachesAndWalksIntoTheGap) {
  for (const int bag : {0, 7}) {
    SCOPED_TRACE("bag " + std::to_string(bag));
    StartAt(17, "SetPieces/Board1", 3.5f);
    // The shooter where the runner's last shot knocked it back, 21 m off.
    const Ref<Enemy> shooter = StrandBeforeTheFallenBoard("Zones/Wave2/Group1/Z4G1E4", glm::vec3(0.0f, 0.0f, 114.0f));
    ASSERT_TRUE(shooter && shooter->IsAlive());
    ASSERT_EQ(Bag().Amount(), 0);
    game.player()->AddBagAmount(bag);
    if (bag > 0) {  // spent from the edge, where the ball flies level, not on the way down
      ASSERT_TRUE(game.test.RunUntil([&] { return Bag().Amount() == 0; }, 5.0f));
      EXPECT_GT(game.player()->transform().position().y, -0.5f) << "fired at z " << game.player()->transform().position().z;
    }
    const bool ended = game.test.RunUntil([&] { return dynamic_cast<GameOverState*>(game.controller()->CurrentState()); }, 20.0f);
    ASSERT_TRUE(ended) << "the runner stands at x " << game.player()->transform().position().x << " z "
                       << game.player()->transform().position().z;
    EXPECT_EQ(bag > 0, !shooter || !shooter->IsAlive());
    EXPECT_TRUE(game.test.RunUntil([&] { return dynamic_cast<ClearState*>(game.controller()->CurrentState()); }, 120.0f));
  }
}

}  // namespace
