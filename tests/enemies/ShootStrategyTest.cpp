#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "EnemyScenario.h"
#include "enemies/EnemyBullet.h"
#include "enemies/ShootStrategy.h"
#include "platform/core/Objects.h"

namespace {

using App::GameScene::Entities::EnemyBullet;
using App::GameScene::Libs::Destinations::ShootStrategy;

// A Stay shooter in the middle of the course, run by its zone, and a runner held in place
// (kinematic) wherever the case puts it, even off the course or up in the air.
class ShootStrategyTest : public EnemyScenario {
 protected:
  Enemy* Shooter() {
    Enemy* enemy = SpawnVisible("EnemyShooter", {0.0f, 0.0f, 0.0f}, {{"_mode", "Stay"}});
    strategy = dynamic_cast<ShootStrategy*>(enemy->Strategy());
    EXPECT_NE(strategy, nullptr);
    return enemy;
  }
  PlayerUnit* HeldPlayer(const glm::vec3& at) {
    PlayerUnit* player = SpawnPlayer(at);
    Body(*player).SetIsKinematic(true);
    return player;
  }
  static size_t BulletCount() { return FindObjectsOfType<EnemyBullet>().size(); }

  ShootStrategy* strategy = nullptr;
};

TEST_F(ShootStrategyTest, OutOfRangeItNeverFiresButKeepsDrawingWaits) {
  HeldPlayer({0.0f, 0.0f, -25.0f});
  Enemy* enemy = Shooter();
  test.RunFrames(30);
  EXPECT_EQ(BulletCount(), 0u) << "not fired before it runs";
  const float first = strategy->Wait();
  EXPECT_GE(first, 0.2f);
  EXPECT_LE(first, 0.5f);
  enemy->Run();
  std::vector<float> draws;
  float last = strategy->Wait();
  for (int frame = 0; frame < 400; ++frame) {  // 10 s
    test.RunFrames(1);
    const float wait = strategy->Wait();
    if (wait > last) draws.push_back(wait + 0.025f);  // as drawn, before this frame's count-down
    last = wait;
  }
  EXPECT_EQ(BulletCount(), 0u);
  ASSERT_GE(draws.size(), 3u);
  for (const float wait : draws) {
    EXPECT_GE(wait, 2.5f - 0.05f);
    EXPECT_LE(wait, 3.5f + 0.05f);
  }
}

// The wait running when the runner comes in range is not cut short: the shot comes at its end,
// from the muzzle, and the next one a full wait later.
TEST_F(ShootStrategyTest, InRangeItFiresAtTheEndOfTheRunningWait) {
  PlayerUnit* player = HeldPlayer({0.0f, 0.0f, -25.0f});
  Enemy* enemy = Shooter();
  enemy->Run();
  ASSERT_TRUE(test.RunUntil([&] { return strategy->Wait() > 2.0f; }, 1.0f)) << "the first wait ran out";
  test.RunFrames(10);
  player->transform().SetPosition({3.0f, 0.0f, -12.0f});
  const float remaining = strategy->Wait();
  std::set<uint64_t> seen;
  std::vector<int> shots;  // frames at which a new bullet appeared
  std::vector<float> waits;  // the wait drawn at each shot
  for (int frame = 1; frame <= 300; ++frame) {  // 7.5 s
    test.RunFrames(1);
    for (const EnemyBullet* bullet : FindObjectsOfType<EnemyBullet>()) {
      if (!seen.insert(bullet->GetInstanceID()).second) continue;
      shots.push_back(frame);
      waits.push_back(strategy->Wait());
      if (shots.size() == 1) {
        const Transform& muzzle = *enemy->transform().Find("Axis/Muzzle");
        EXPECT_LT(glm::distance(bullet->transform().position(), muzzle.position()), 1e-4f);
      }
    }
  }
  ASSERT_GE(shots.size(), 2u);
  EXPECT_NEAR(shots[0] * 0.025f, remaining, 0.026f);
  EXPECT_NEAR((shots[1] - shots[0]) * 0.025f, waits[0], 0.026f);
  EXPECT_GE(waits[0], 2.5f - 0.05f);
  EXPECT_LE(waits[0], 3.5f);
}

// Only the horizontal distance counts.
TEST_F(ShootStrategyTest, TheRangeIsMeasuredAcrossTheGroundOnly) {
  struct Case {
    glm::vec3 player;
    bool fires;
  };
  const Case cases[] = {{{0.0f, 30.0f, -10.0f}, true}, {{0.0f, -30.0f, 10.0f}, true}, {{12.0f, 0.0f, -15.9f}, true},
                        {{0.0f, 0.0f, -20.5f}, false}, {{15.0f, 40.0f, -15.0f}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("player at " + std::to_string(c.player.x) + ", " + std::to_string(c.player.y) + ", " +
                 std::to_string(c.player.z));
    PlayerUnit* player = HeldPlayer(c.player);
    Enemy* enemy = Shooter();
    const size_t before = BulletCount();
    enemy->Run();
    test.RunSeconds(0.6f);  // past the first wait
    EXPECT_EQ(BulletCount() - before, c.fires ? 1u : 0u);
    enemy->RemoveSelf();
    Destroy(&player->gameObject());
    test.RunSeconds(6.5f);  // every bullet has run its course
  }
}

TEST_F(ShootStrategyTest, ADeadOrDisabledShooterDoesNotFire) {
  HeldPlayer({0.0f, 0.0f, -8.0f});
  Enemy* enemy = Shooter();
  ShootStrategy& own = *strategy;
  enemy->Run();
  own.SetIsEnabled(false);
  test.RunSeconds(1.0f);
  EXPECT_EQ(BulletCount(), 0u);
  own.SetIsEnabled(true);
  enemy->RemoveSelf();
  for (int i = 0; i < 200; ++i) own.Update(*enemy);
  EXPECT_EQ(BulletCount(), 0u);
}

}  // namespace
