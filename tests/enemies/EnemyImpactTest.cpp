#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "EnemyScenario.h"
#include "enemies/DeadEnemyUnitRagdoll.h"
#include "platform/core/Objects.h"
#include "platform/physics/CapsuleCollider.h"

namespace {

using App::GameScene::Entities::DeadEnemyUnitRagdoll;

class EnemyImpactTest : public EnemyScenario {
 protected:
  // A Normal enemy walking after a player at the -Z end of the course.
  Enemy* Chaser(const glm::vec3& at) {
    player = SpawnPlayer({0.0f, 0.0f, -15.0f});
    Enemy* enemy = SpawnVisible("EnemyNormal", at);
    enemy->Run();
    test.RunFrames(10);
    return enemy;
  }
  PlayerUnit* player = nullptr;
};

TEST_F(EnemyImpactTest, AKnockBackOnTheCourseResumesTheChaseAfterItsDuration) {
  Enemy* enemy = Chaser({0.0f, 0.0f, 0.0f});
  const glm::vec3 before = enemy->transform().position();
  enemy->StartRoutine(enemy->DoImpactShock({0.0f, 0.0f, 1.0f}, 450.0f, 1.0f));
  EXPECT_FALSE(Body(*enemy).isKinematic());
  EXPECT_EQ(Body(*enemy).constraints(), RigidbodyConstraints::FreezeRotation);
  EXPECT_FALSE(Agent(*enemy).enabled());

  test.RunSeconds(0.3f);
  enemy->StartRoutine(enemy->DoImpactShock({1.0f, 0.0f, 0.0f}, 450.0f, 3.0f));  // ignored: one runs
  test.RunSeconds(0.65f);
  EXPECT_FALSE(Agent(*enemy).enabled());
  const glm::vec3 thrown = enemy->transform().position();
  EXPECT_GT(thrown.z - before.z, 1.0f) << "pushed back along +Z";
  EXPECT_NEAR(thrown.x, before.x, 0.05f) << "the second push did nothing";

  test.RunSeconds(0.1f);
  EXPECT_TRUE(Body(*enemy).isKinematic());
  EXPECT_TRUE(Agent(*enemy).enabled());
  EXPECT_TRUE(Agent(*enemy).isOnNavMesh());
  EXPECT_EQ(Agent(*enemy).destination(), enemy->LatestDestination());
  test.RunSeconds(2.0f);
  EXPECT_LT(enemy->transform().position().z, thrown.z - 1.0f) << "walking after the player again";
  EXPECT_TRUE(enemy->IsAlive());
}

TEST_F(EnemyImpactTest, AKnockBackOffTheEdgeLeavesTheEnemyFallingToItsDeath) {
  Enemy* enemy = Chaser({3.5f, 0.0f, 0.0f});
  Record(*enemy);
  enemy->StartRoutine(enemy->DoImpactShock({1.0f, 0.0f, 0.0f}, 450.0f, 1.0f));
  test.RunSeconds(1.1f);
  EXPECT_FALSE(Body(*enemy).isKinematic()) << "nothing under it: it stays loose";
  EXPECT_FALSE(Agent(*enemy).enabled());
  EXPECT_LT(enemy->transform().position().y, -0.5f);
  ASSERT_TRUE(test.RunUntil([&] { return !enemy->IsAlive(); }, 3.0f));
  EXPECT_EQ(events, (std::vector<Enemy::EventKind>{Enemy::EventKind::Dead}));
  EXPECT_EQ(FindObjectsOfType<DeadEnemyUnitRagdoll>().size(), 1u);
}

// An enemy still waiting for its group to run has no chase to resume: it settles where the hit
// left it instead of walking off to its initial zero destination.
TEST_F(EnemyImpactTest, AKnockBackOnAWaitingEnemyLeavesItStanding) {
  SpawnPlayer({0.0f, 0.0f, -15.0f});
  Enemy* enemy = SpawnVisible("EnemyLarge", {0.0f, 0.0f, 8.0f});
  enemy->StartRoutine(enemy->DoImpactShock({0.0f, 0.0f, 1.0f}, 450.0f, 1.0f));
  test.RunSeconds(1.1f);
  EXPECT_TRUE(Body(*enemy).isKinematic());
  EXPECT_FALSE(Agent(*enemy).enabled());
  const glm::vec3 settled = enemy->transform().position();
  EXPECT_GT(settled.z, 8.5f);
  test.RunSeconds(2.0f);
  EXPECT_LT(glm::distance(enemy->transform().position(), settled), 0.01f);
  enemy->Run();
  test.RunSeconds(2.0f);
  EXPECT_LT(enemy->transform().position().z, settled.z - 0.5f) << "it chases once its group runs";
}

// The runner touching an enemy is pushed along the enemy-to-runner heading only when that heading
// lies within 60 degrees of +Z; the push grows with the enemy's mass.
TEST_F(EnemyImpactTest, ARunnerTouchingFromThePlusZSideIsPushedAway) {
  struct Case {
    const char* name;
    float heading;  // from the enemy to the runner
    bool pushed;
  };
  const Case cases[] = {{"EnemyNormal", 0.0f, true},    {"EnemyNormal", 45.0f, true},  {"EnemyNormal", -55.0f, true},
                        {"EnemyNormal", 70.0f, false},  {"EnemyNormal", -120.0f, false}, {"EnemyNormal", 180.0f, false},
                        {"EnemyLarge", 0.0f, true},     {"EnemyLarge", 180.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at heading " + std::to_string(c.heading));
    Enemy* enemy = Spawn(c.name, {0.0f, 0.0f, 0.0f});
    const float a = glm::radians(c.heading);
    const glm::vec3 out(std::sin(a), 0.0f, std::cos(a));
    PlayerUnit* runner = SpawnPlayer(out * (enemy->GetComponent<CapsuleCollider>()->radius() + 0.8f));
    test.RunFrames(1);
    Body(*runner).SetVelocity(-out * 4.0f);
    float fastestAway = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
      test.RunFrames(1);
      fastestAway = std::max(fastestAway, glm::dot(Body(*runner).velocity(), out));
    }
    // One physics step of 250 x mass on a body of mass 1 adds 5 x mass units per second.
    if (c.pushed) {
      EXPECT_GT(fastestAway, 5.0f * enemy->Mass() - 0.5f);
      EXPECT_LT(fastestAway, 5.0f * enemy->Mass() + 0.5f);
    } else {
      EXPECT_LT(fastestAway, 1.0f);
    }
    Destroy(&runner->gameObject());
    enemy->RemoveSelf();
    test.RunFrames(1);
  }
}

}  // namespace
