/*
 * Plays attempts from the first touch to the load after them, using only a simulated finger. A
 * test loads a stage, touches to start, drags, and waits for the controller to reach the state it
 * expects; the clear and game-over tests then lift the finger, tap that screen's button and wait
 * for the next preparation. Stage number and coins live in static GlobalVar fields that outlast a
 * test, so SetUp and the test bodies set them before loading.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GameSceneFixture.h"
#include "game_flow/ClearState.h"
#include "game_common/GameData.h"
#include "game_flow/GameOverState.h"
#include "game_flow/GameState.h"
#include "game_common/GlobalVar.h"
#include "game_flow/PrepareState.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "foundation/AngleExtensions.h"

namespace {

using App::GameScene::Controllers::States::ClearState;
using App::GameScene::Controllers::States::GameOverState;
using App::GameScene::Controllers::States::GameState;
using App::GameScene::Controllers::States::PrepareState;
using App::GameScene::Libs::GlobalVar;

// Whole attempts: the finger steers the runner to the goal or off the course, and the screens
// that follow lead to the next load. Enemies are taken away (as a continue with none alive
// would) so nothing stands in the way.
class PlayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { GameSceneFixture::RegisterTypes(); }
  void SetUp() override {
    GlobalVar::Score = 0;
    GlobalVar::NumCoins = 30;
    // An empty list differs from no list: it says that no enemy is left alive, where a reset
    // optional would carry no such record.
    GlobalVar::LivingEnemies = std::vector<std::string>{};
  }
  template <class S>
  S* Current() const {
    // Null when another state is current. The controller itself is not checked, so callers waiting
    // across a scene load test game.controller() first.
    return dynamic_cast<S*>(game.controller()->CurrentState());
  }
  // Finger down, then dragged `dx`, `dy` pixels from there.
  void Drag(float dx, float dy) {
    game.test.PointerDown({270, 300});
    game.test.RunFrames(2);
    game.test.PointerMove({270 + dx, 300 + dy});
  }
  float Yaw() const { return game.player()->transform().eulerAngles().y; }
  // Mutable so that the const helpers can use the fixture whatever the constness of its accessors.
  mutable GameSceneFixture game;
};

TEST_F(PlayTest, RunningForwardReachesTheGoalAndTheNextButtonSavesAndLoadsTheNextStage) {
  GlobalVar::StageNo = 4;
  ASSERT_TRUE(game.Play(4));  // StageOrderA entry 3: layout 4, the goal at z = 96
  ASSERT_TRUE(game.TouchToStart());
  Drag(0, 120);  // straight up at the full radius: forward
  ASSERT_TRUE(game.test.RunUntil([&] { return Current<ClearState>() != nullptr; }, 20.0f));
  EXPECT_GT(game.player()->transform().position().z, 92.0f) << "the intake in front reaches the goal first";
  EXPECT_TRUE(game.player()->IsAlive());
  ASSERT_TRUE(game.test.RunUntil([&] { return Current<ClearState>()->CurrentState() == ClearState::State::WaitTouch; }, 1.0f));
  // Sampled only once the clear screen waits for a touch, with the finger still held at full drag,
  // so any steering still in effect would show as movement over the next half second.
  const float stoppedAt = game.player()->transform().position().z;
  game.test.RunSeconds(0.5f);
  EXPECT_NEAR(game.player()->transform().position().z, stoppedAt, 0.05f) << "stopped though the finger is down";
  // The drag's finger is lifted and a frame run before the tap, so that the tap is a press of its
  // own.
  game.test.PointerUp();
  game.test.RunFrames(1);
  ASSERT_TRUE(game.Tap("ClearScreen/NextButton"));
  ASSERT_TRUE(game.test.RunUntil([] { return GlobalVar::StageNo == 5; }, 10.0f));
  EXPECT_EQ(App::Libs::GameData::StageNo(), 5) << "saved before the next load";
  EXPECT_EQ(App::Libs::GameData::NumCoins(), GlobalVar::NumCoins);
  EXPECT_GT(GlobalVar::NumCoins, 30) << "the coins shown by the last cleared zone were picked up on the way";
  ASSERT_TRUE(game.test.RunUntil([&] { return game.controller() && Current<PrepareState>(); }, 10.0f));
  EXPECT_EQ(game.stage()->gameObject().name(), "Stage5") << "StageOrderA entry 4";
}

// Stage 1 has no rails: a still finger that steered anywhere would soon lose the runner.
TEST_F(PlayTest, AFingerHeldStillOnStageOneLeavesTheRunnerInPlaceUntilItDragsUp) {
  GlobalVar::StageNo = 1;
  ASSERT_TRUE(game.Play(1));
  ASSERT_TRUE(game.TouchToStart());
  const glm::vec3 start = game.player()->transform().position();
  const float facing = Yaw();
  game.test.PointerDown({270, 300});
  game.test.RunSeconds(3.0f);
  ASSERT_NE(Current<GameState>(), nullptr);
  const glm::vec3 held = game.player()->transform().position();
  EXPECT_LT(std::hypot(held.x - start.x, held.z - start.z), 0.1f);
  EXPECT_NEAR(Yaw(), facing, 1e-3f);
  EXPECT_TRUE(game.player()->IsAlive());

  game.test.PointerMove({270, 420});
  game.test.RunSeconds(1.0f);
  const glm::vec3 ran = game.player()->transform().position();
  EXPECT_GT(ran.z - held.z, 3.0f) << "a drag up runs forward";
  EXPECT_NEAR(ran.x, held.x, 0.05f);
  EXPECT_NEAR(Yaw(), facing, 1e-3f);
}

TEST_F(PlayTest, ADragToTheRightTurnsFifteenDegreesAStepAndRunsOffTheCourse) {
  GlobalVar::StageNo = 1;
  ASSERT_TRUE(game.Play(1));
  ASSERT_TRUE(game.TouchToStart());
  // The anchor trails at 120 px: heading 90, full strength.
  game.test.PointerDown({270, 300});
  std::vector<float> yaws;
  // Frame 0 records the yaw before the drag. The move comes at frame 1, leaving seven frames to
  // turn: at one 15 degree step a frame, 90 degrees takes six.
  for (int frame = 0; frame < 8; ++frame) {
    if (frame == 1) game.test.PointerMove({570, 300});
    game.test.RunFrames(1);
    yaws.push_back(Yaw());
  }
  float previous = 0.0f;
  // The first yaw is compared with 0, so the check also relies on the runner starting out facing
  // forward.
  for (const float yaw : yaws) {
    EXPECT_LE(yaw - previous, 2 * 15.0f + 1e-3f) << "at most 15 degrees a step, up to two steps a frame";
    previous = yaw;
  }
  EXPECT_NEAR(yaws.back(), 90.0f, 1e-3f);
  ASSERT_TRUE(game.test.RunUntil([&] { return !game.player()->IsAlive(); }, 15.0f));
  EXPECT_GT(game.player()->transform().position().x, 4.0f) << "off the right edge";
  ASSERT_TRUE(game.test.RunUntil([&] { return Current<GameOverState>() != nullptr; }, 0.2f));
  ASSERT_TRUE(game.test.RunUntil([&] { return Current<GameOverState>()->CurrentState() == GameOverState::State::WaitInput; }, 1.5f));
  game.test.PointerUp();
  game.test.RunFrames(1);
  // Without a value other than 30 here, the wait below would be met at once and would not show
  // that the coins were restored.
  GlobalVar::NumCoins = 45;  // coins picked up in the failed attempt are lost
  ASSERT_TRUE(game.Tap("GameOverScreen/QuitButton"));
  ASSERT_TRUE(game.test.RunUntil([&] { return GlobalVar::NumCoins == 30; }, 10.0f));
  ASSERT_TRUE(game.test.RunUntil([&] { return game.controller() && Current<PrepareState>(); }, 10.0f));
  EXPECT_EQ(GlobalVar::StageNo, 1);
  // SetUp's empty list had removed the enemies, so seven names show that the quit dropped that
  // list.
  EXPECT_EQ(game.stage()->GetAllLivingEnemyNames().size(), 7u) << "a quit brings every enemy back";
}

}  // namespace
