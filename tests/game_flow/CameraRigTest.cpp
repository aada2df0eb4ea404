/*
 * Checks which of the stage's virtual cameras leads, read from their priorities, and what the
 * player camera follows. The fixture plays stage 9999 with an empty list of living enemies, then
 * each test fires shots or moves the player and reads the priorities or positions after a number
 * of frames. A second fixture runs the same setup on an edited copy of the assets, which must be
 * complete on disk before the game member is built.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "GameSceneFixture.h"
#include "game_flow/CameraController.h"
#include "game_common/GlobalVar.h"
#include "game_flow/PlayerTracker.h"
#include "platform/cameras/VirtualCamera.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "player/Bullet.h"
#include "services/AssetsCopy.h"

namespace {

using App::GameScene::Controllers::CameraController;
using App::GameScene::Entities::PlayerTracker;
using App::GameScene::Libs::GlobalVar;

// The debug stage's rig, on the game's assets or a copy of them.
class CameraRigTest : public ::testing::Test {
 protected:
  explicit CameraRigTest(const std::string& assets = NOZZLE_ASSETS_DIR) : game(assets) {}
  static void SetUpTestSuite() { GameSceneFixture::RegisterTypes(); }
  void SetUp() override {
    GlobalVar::LivingEnemies = std::vector<std::string>{};
    ASSERT_TRUE(game.Play(9999));
  }
  // The path is looked up from the stage's root, and the result is dereferenced unchecked, so name
  // must be a child of CameraRig that carries a VirtualCamera.
  VirtualCamera& Camera(const char* name) const {
    return *game.stage()->transform().Find(std::string("CameraRig/") + name)->gameObject().GetComponent<VirtualCamera>();
  }
  // The bag is filled before Shoot, so there is something to fire without running and swallowing
  // first.
  void FireLowShot() {
    game.player()->AddBagAmount(7);
    game.player()->Shoot();
  }
  mutable GameSceneFixture game;
};

// A copy of the assets whose debug stage has the rig's _enableTargetGroup cleared.
class ClearedTargetGroupAssets {
 public:
  ClearedTargetGroupAssets() {
    const std::filesystem::path layout = assets / "Prefabs/Stages/Stage9999.json";
    // The temporary stream closes at the end of this statement, before the same path is opened for
    // writing below.
    nlohmann::json stage = nlohmann::json::parse(std::ifstream(layout));
    for (nlohmann::json& child : stage["children"]) {
      if (child["name"] != "CameraRig") continue;
      for (nlohmann::json& component : child["components"]) {
        if (component["type"] == "CameraController") component["_enableTargetGroup"] = false;
      }
    }
    // This stream is also a temporary: it flushes and closes at the semicolon, so the whole layout
    // is on disk when the constructor returns.
    std::ofstream(layout) << stage.dump();
  }
  AssetsCopy assets;
};

// The base with the copy comes first, so the copy is written before the game scene reads it.
class CameraRigWithoutTargetGroupTest : private ClearedTargetGroupAssets, public CameraRigTest {
 protected:
  CameraRigWithoutTargetGroupTest() : CameraRigTest(assets.root()) {}
};

// With shots at 0 s and 1 s, the check at 2.2 s finds the first gone and the second 1.2 s old; at
// 3.2 s both are gone.
TEST_F(CameraRigTest, TheBulletCameraLeadsUntilTheLastOfTwoShotsIsGone) {
  VirtualCamera& player = Camera("PlayerCamera");
  VirtualCamera& bullet = Camera("BulletCamera");
  EXPECT_EQ(player.priority(), CameraController::PriorityNormal);
  EXPECT_EQ(bullet.priority(), CameraController::PriorityDisable);
  FireLowShot();
  EXPECT_EQ(bullet.priority(), CameraController::PriorityOverride);
  game.test.RunSeconds(1.0f);
  FireLowShot();  // the second shot outlives the first by a second
  game.test.RunSeconds(1.2f);
  EXPECT_EQ(bullet.priority(), CameraController::PriorityOverride) << "one shot is still in flight";
  game.test.RunSeconds(1.0f);
  EXPECT_EQ(bullet.priority(), CameraController::PriorityDisable);
  EXPECT_EQ(player.priority(), CameraController::PriorityNormal);
}

TEST_F(CameraRigTest, TheTrackerFollowsThePlayerAlongTheGroundButNotDown) {
  const PlayerTracker* tracker = FindObjectOfType<PlayerTracker>();
  ASSERT_NE(tracker, nullptr);
  EXPECT_EQ(Camera("PlayerCamera").follow(), &tracker->transform());
  EXPECT_EQ(Camera("PlayerCamera").lookAt(), &game.player()->transform());
  game.player()->transform().SetPosition({3.0f, -4.0f, 7.0f});
  game.test.RunFrames(1);
  const glm::vec3 at = tracker->transform().position();
  // Compared with where the player is now, not with 3 and 7, as the frame may have moved it.
  EXPECT_NEAR(at.x, game.player()->transform().position().x, 1e-4f);
  EXPECT_NEAR(at.z, game.player()->transform().position().z, 1e-4f);
  EXPECT_EQ(at.y, 0.0f);
}

TEST_F(CameraRigWithoutTargetGroupTest, ShotsNeverChangeTheCamera) {
  VirtualCamera& player = Camera("PlayerCamera");
  VirtualCamera& bullet = Camera("BulletCamera");
  FireLowShot();
  // Without a bullet in the scene the loop below would pass without testing anything.
  ASSERT_NE(FindObjectOfType<App::GameScene::Entities::Bullet>(), nullptr);
  for (int frame = 0; frame < 100; ++frame) {  // the shot's whole flight and after
    game.test.RunFrames(1);
    ASSERT_EQ(bullet.priority(), CameraController::PriorityDisable) << "frame " << frame;
    ASSERT_EQ(player.priority(), CameraController::PriorityNormal);
  }
  EXPECT_EQ(FindObjectOfType<App::GameScene::Entities::Bullet>(), nullptr) << "the shot has come and gone";
}

}  // namespace
