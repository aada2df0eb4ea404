// The feel is in the picture only: a shot jolts the view the renderer draws through, not the
// camera; a coin flies over the HUD; and a stage played with the punches and shakes reaches the
// same states, checkpoint for checkpoint, as one played with them off.
#include <gtest/gtest.h>

#include <vector>

#include "GameSceneFixture.h"
#include "game_common/GlobalVar.h"
#include "game_flow/FeelEffects.h"
#include "game_flow/StateHash.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "player/PlayerUnit.h"

namespace {

using App::GameScene::Controllers::FeelEffects;
using App::GameScene::Libs::GlobalVar;
using App::GameScene::Libs::VacuumEventKind;

// CameraMotion is static and so outlives each test; it is put back to true before and after, even
// when an assertion ends a test early.
class FeelEffectsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { GameSceneFixture::RegisterTypes(); }
  void SetUp() override {
    GlobalVar::Score = 0;
    GlobalVar::NumCoins = 0;
    // No list at all, unlike an empty one, leaves the stage its enemies, so the scripted run has
    // something to meet.
    GlobalVar::LivingEnemies.reset();
    FeelEffects::CameraMotion = true;
  }
  void TearDown() override { FeelEffects::CameraMotion = true; }

  // Stage 3 played by a scripted finger: runs, swallows, shoots; a state hash every 20 frames.
  static std::vector<uint64_t> PlayScripted(GameSceneFixture& game) {
    // Four rounds of three hashes while running and one after the finger lifts give 16.
    std::vector<uint64_t> hashes;
    EXPECT_TRUE(game.Play(3));
    EXPECT_TRUE(game.TouchToStart());
    for (int round = 0; round < 4; ++round) {
      game.test.PointerDown({270, 300});
      game.test.RunFrames(2);
      // The finger's x alternates between 270 and 290, so the runs differ in direction from round
      // to round.
      game.test.PointerMove({270 + 20 * (round % 2), 420});
      for (int i = 0; i < 3; ++i) {
        game.test.RunFrames(20);
        hashes.push_back(App::Libs::StateHash::OfScene());
      }
      game.test.PointerUp();
      game.test.RunFrames(20);
      hashes.push_back(App::Libs::StateHash::OfScene());
    }
    return hashes;
  }

  // The largest absolute difference between matching elements of the two view matrices: 0 when the
  // picture is drawn exactly from the camera.
  static float JoltOf(GameSceneFixture& game) {
    const glm::mat4 drawn = game.test.render().lastFrame().setup.view;
    const glm::mat4 camera = Camera::main()->viewMatrix();
    float most = 0.0f;
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) most = std::max(most, std::abs(drawn[c][r] - camera[c][r]));
    return most;
  }
};

// Each run gets a game of its own, built after the flag is set and destroyed before the next, so
// the flag is the only intended difference.
TEST_F(FeelEffectsTest, PlayingWithThePunchesAndShakesReachesTheSameStatesAsWithout) {
  std::vector<std::vector<uint64_t>> runs;
  for (const bool motion : {true, false}) {
    FeelEffects::CameraMotion = motion;
    GameSceneFixture game{NOZZLE_ASSETS_DIR, NullRenderBackend::Frames::Gathered};
    runs.push_back(PlayScripted(game));
  }
  // A failed step inside PlayScripted does not stop the test, so the length is checked before the
  // two runs are compared.
  ASSERT_EQ(runs[0].size(), 16u);
  EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(FeelEffectsTest, AShotJoltsThePictureNotTheCameraUnlessMotionIsOff) {
  for (const bool motion : {true, false}) {
    FeelEffects::CameraMotion = motion;
    GameSceneFixture game{NOZZLE_ASSETS_DIR, NullRenderBackend::Frames::Gathered};
    ASSERT_TRUE(game.Play(3));
    ASSERT_TRUE(game.TouchToStart());
    game.test.PointerDown({270, 300});
    game.test.RunFrames(2);
    bool armed = false;  // something swallowed, so the lift fires
    // The observer only records the latest power; it must be added before the finger moves, so
    // that no change is missed while running.
    game.player()->PowerObserver().Add([&](App::GameScene::Libs::BulletPower power) {
      armed = power != App::GameScene::Libs::BulletPower::None;
    });
    game.test.PointerMove({270, 420});
    ASSERT_TRUE(game.test.RunUntil([&] { return armed; }, 8.0f));
    EXPECT_LT(JoltOf(game), 1e-6f) << "no jolt while running";
    game.test.PointerUp();  // the shot
    // The peak over several frames is kept, because the jolt rises and fades and a single frame
    // could catch it near zero.
    float most = 0.0f;
    for (int i = 0; i < 6; ++i) {  // the punch lasts 0.16 s
      game.test.RunFrames(1);
      most = std::max(most, JoltOf(game));
    }
    if (motion) {
      EXPECT_GT(most, 0.05f) << "the punch moves the drawn view";
    } else {
      EXPECT_LT(most, 1e-6f) << "reduced motion: no punch";
    }
    // By now 16 frames have passed since the lift, so a view still displaced would mean the jolt
    // had not returned to rest.
    game.test.RunFrames(10);
    EXPECT_LT(JoltOf(game), 1e-6f) << "and it is over";
  }
}

// The coin event is raised directly on the player, so no coin has to be reached and swallowed.
TEST_F(FeelEffectsTest, ASwallowedCoinFliesOverTheHudForHalfASecond) {
  GameSceneFixture game{NOZZLE_ASSETS_DIR, NullRenderBackend::Frames::Gathered};
  ASSERT_TRUE(game.Play(3));
  game.test.RunFrames(1);
  // The colour must match exactly, so other shades on the HUD are not counted; one coin is a quad
  // of 4 vertices.
  const auto coinFaces = [&] {  // vertices in the coin's gold
    size_t count = 0;
    for (const DrawList2D* list : game.test.render().lastFrame().overlays)
      for (const Vertex2D& v : list->vertices) count += v.color == glm::vec4(1.0f, 0.82f, 0.18f, 1.0f) ? 1 : 0;
    return count;
  };
  // A count of zero beforehand shows that the 4 vertices found later belong to the flying coin.
  EXPECT_EQ(coinFaces(), 0u);
  game.player()->Event().Invoke(VacuumEventKind::Coin);
  game.test.RunFrames(2);
  EXPECT_EQ(coinFaces(), 4u) << "one coin in flight";
  // Two frames of the flight have already run, so this full span on top of them ends past the
  // arrival.
  game.test.RunSeconds(FeelEffects::CoinFlightSeconds);
  EXPECT_EQ(coinFaces(), 0u) << "arrived";
}

}  // namespace
