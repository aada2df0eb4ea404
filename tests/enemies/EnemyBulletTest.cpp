#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "EnemyScenario.h"
#include "enemies/DeadEnemyUnitRagdoll.h"
#include "enemies/EnemyBullet.h"
#include "foundation/AngleExtensions.h"
#include "game_common/ConstValue.h"
#include "platform/core/EulerAngles.h"
#include "platform/core/Objects.h"

namespace {

using App::GameScene::Entities::DeadEnemyUnitRagdoll;
using App::GameScene::Entities::EnemyBullet;
using App::Libs::ConstValue;

class EnemyBulletTest : public EnemyScenario {
 protected:
  // A bullet fired from `at` along `heading` (degrees), homing on `target`.
  static EnemyBullet* Fire(const glm::vec3& at, float heading, Transform& target) {
    Transform& muzzle = GameObject::Create("Muzzle")->transform();
    muzzle.SetPosition(at);
    muzzle.SetEulerAngles({0.0f, heading, 0.0f});
    return EnemyBullet::Create(muzzle, target);
  }
  static float Yaw(const EnemyBullet& bullet) { return EulerAngles::FromQuaternion(bullet.transform().rotation()).y; }
  static bool Exploded(const EnemyBullet& bullet) {
    return bullet.transform().Find("Explosion")->gameObject().activeSelf() &&
           !bullet.transform().Find("Body")->gameObject().activeSelf();
  }
};

// Without a runner in the scene it homes on the target it was given: here a point high above its
// path, which it circles, turning at most 20 degrees a step, until its 5 s are over.
TEST_F(EnemyBulletTest, AMissingBulletCirclesItsTargetAndExplodesAfterFiveSeconds) {
  Transform& target = GameObject::Create("Target")->transform();
  target.SetPosition({0.0f, 12.0f, 0.0f});
  Ref<EnemyBullet> bullet = Fire({0.0f, 1.2f, -4.0f}, 90.0f, target);
  ASSERT_TRUE(bullet);
  EXPECT_EQ(bullet->tag(), ConstValue::Tags::EnemyBullet);
  EXPECT_EQ(bullet->gameObject().layer(), LayerMask::NameToLayer("EnemyBullet"));
  float yaw = Yaw(*bullet);
  float turned = 0.0f;
  float farthest = 0.0f;
  int steps = 0;
  while (bullet->IsAlive() || steps == 0) {
    Step();
    ++steps;
    const float now = Yaw(*bullet);
    const float turn = std::abs(Quillbase::Extensions::GetRelativeAngle(EulerAngles::Normalize360(now - yaw)));
    EXPECT_LE(turn, 20.0f + 1e-3f) << "step " << steps;
    turned += turn;
    yaw = now;
    const glm::vec3 p = bullet->transform().position();
    farthest = std::max(farthest, glm::length(glm::vec2(p.x, p.z)));
    EXPECT_NEAR(p.y, 1.2f, 1e-3f) << "it only ever turns about the vertical";
    ASSERT_LT(steps, 300);
  }
  EXPECT_NEAR(steps * 0.02f, 5.0f, 0.03f);
  EXPECT_GT(turned, 360.0f) << "it kept circling";
  EXPECT_LT(farthest, 4.5f);
  EXPECT_TRUE(Exploded(*bullet));
  const glm::vec3 place = bullet->transform().position();
  Step(10);
  EXPECT_LT(glm::distance(bullet->transform().position(), place), 1e-4f) << "it flies no more";
  test.RunSeconds(0.9f);
  EXPECT_FALSE(bullet) << "gone a second after it exploded";
}

// An enemy bullet kills whatever enemy it runs into, heavy or not, and throws it along its flight.
TEST_F(EnemyBulletTest, ItKillsAnyEnemyItHits) {
  const char* kinds[] = {"EnemyNormal", "EnemyLarge", "EnemyFast", "EnemyExtraLarge", "EnemyShooter"};
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    PlayerUnit* player = SpawnPlayer({0.0f, 0.0f, -6.0f});
    Enemy* enemy = SpawnVisible(kind, {0.0f, 0.0f, 2.0f});
    Record(*enemy);
    Ref<EnemyBullet> bullet = Fire({0.0f, 1.0f, 7.0f}, 180.0f, player->transform());
    ASSERT_TRUE(test.RunUntil([&] { return !enemy->IsAlive(); }, 3.0f));
    EXPECT_EQ(events, (std::vector<Enemy::EventKind>{Enemy::EventKind::Dead}));
    ASSERT_TRUE(bullet);
    EXPECT_TRUE(Exploded(*bullet));
    EXPECT_TRUE(bullet->IsAlive()) << "an explosion does not end its flight";
    const std::vector<DeadEnemyUnitRagdoll*> ragdolls = FindObjectsOfType<DeadEnemyUnitRagdoll>();
    ASSERT_EQ(ragdolls.size(), 1u);
    Step(2);
    EXPECT_LT(Body(*ragdolls[0]).velocity().z, -0.3f) << "thrown along the flight, toward -Z";
    test.RunSeconds(1.0f);
    EXPECT_FALSE(bullet);
    events.clear();
    Destroy(&player->gameObject());
    test.RunSeconds(1.5f);
  }
}

// Hitting the runner pushes it up and along the flight (250 times (flight x 0.2 + up) for one
// step); the runner lives on.
TEST_F(EnemyBulletTest, ItPushesTheRunnerUpAndAlongItsFlight) {
  PlayerUnit* player = SpawnPlayer({0.0f, 0.0f, -3.0f});
  Step(5);
  Ref<EnemyBullet> bullet = Fire({0.0f, 1.0f, 3.0f}, 180.0f, player->transform());
  glm::vec3 fastest(0.0f);
  ASSERT_TRUE(test.RunUntil([&] { return bullet && Exploded(*bullet); }, 3.0f));
  for (int step = 0; step < 4; ++step) {
    Step();
    const glm::vec3 v = Body(*player).velocity();
    fastest = glm::vec3(std::min(fastest.x, v.x), std::max(fastest.y, v.y), std::min(fastest.z, v.z));
  }
  const float flight = 0.1f / 0.02f;  // the template flies 0.1 a step
  EXPECT_NEAR(fastest.y, 250.0f * 1.0f * 0.02f, 0.5f);
  EXPECT_NEAR(fastest.z, -250.0f * flight * 0.2f * 0.02f, 0.5f);
  EXPECT_TRUE(player->IsAlive());
}

TEST_F(EnemyBulletTest, AWatchTowerMakesItExplodeWithoutEndingItsFlight) {
  PlayerUnit* player = SpawnPlayer({0.0f, 0.0f, -6.0f});
  GameObject* tower = GameObject::Create("Tower");
  tower->SetTag(ConstValue::Tags::WatchTower);
  tower->transform().SetPosition({0.0f, 1.0f, 0.0f});
  auto* box = tower->AddComponent<BoxCollider>();
  box->SetSize({2.0f, 2.0f, 0.5f});
  box->SetIsTrigger(true);
  Ref<EnemyBullet> bullet = Fire({0.0f, 1.0f, 3.0f}, 180.0f, player->transform());
  ASSERT_TRUE(test.RunUntil([&] { return bullet && Exploded(*bullet); }, 2.0f));
  EXPECT_LT(bullet->transform().position().z, 0.5f);
  EXPECT_GT(bullet->transform().position().z, -0.5f);
  EXPECT_TRUE(bullet->IsAlive());
  EXPECT_TRUE(test.RunUntil([&] { return !bullet; }, 1.1f));
}

// Swallowed, it stops meeting the runner and enemies, shrinks into the intake within 20 frames
// and credits the scene's runner with exactly one unit, wherever it starts; an exploded bullet
// in its last second still counts.
TEST_F(EnemyBulletTest, ASwallowedBulletCreditsOneUnit) {
  struct Case {
    const char* label;
    glm::vec3 from;  // relative to the intake area
    bool exploded;
  };
  const Case cases[] = {{"next to the nozzle", {0.1f, 0.0f, 0.1f}, false},
                        {"from afar", {0.0f, 1.0f, 6.0f}, false},
                        {"after exploding", {0.0f, 1.0f, 2.0f}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PlayerUnit* player = SpawnPlayer({0.0f, 0.0f, -3.0f});
    Body(*player).SetIsKinematic(true);
    Step();
    Transform& intake = Intake(*player);
    Ref<EnemyBullet> bullet = Fire(intake.position() + c.from, 180.0f, player->transform());
    Step();
    if (c.exploded) {
      bullet->StartRoutine(bullet->Die());
      test.RunSeconds(0.4f);
    }
    ASSERT_TRUE(bullet->IsAlive());
    const glm::vec3 scale = bullet->transform().localScale();
    bullet->StartVacuumEffect(intake);
    EXPECT_EQ(bullet->transform().parent(), &intake);
    EXPECT_EQ(bullet->gameObject().layer(), LayerMask::NameToLayer("NoCollisionToPlayerAndEnemy"));
    int frames = 0;
    while (bullet && frames < 30) {
      test.RunFrames(1);
      ++frames;
      if (bullet && frames == 1) {
        EXPECT_FLOAT_EQ(bullet->transform().localScale().x, scale.x * 0.8f);
      }
    }
    EXPECT_FALSE(bullet);
    EXPECT_LE(frames, 20);
    EXPECT_EQ(BagAmount(*player), 1);
    Destroy(&player->gameObject());
    test.RunFrames(1);
  }
}

// Flying at a running runner, it meets the intake before the runner: one unit, no push.
TEST_F(EnemyBulletTest, TheRunnersIntakeSwallowsABulletFlyingAtIt) {
  PlayerUnit* player = SpawnPlayer({0.0f, 0.0f, -3.0f});
  Step(2);
  player->Run();
  Ref<EnemyBullet> bullet = Fire({0.3f, 1.0f, 4.0f}, 180.0f, player->transform());
  ASSERT_TRUE(test.RunUntil([&] { return !bullet; }, 3.0f));
  EXPECT_EQ(BagAmount(*player), 1);
  EXPECT_LT(Body(*player).velocity().y, 0.5f) << "not pushed";
  EXPECT_EQ(FindObjectsOfType<EnemyBullet>().size(), 0u);
}

}  // namespace
