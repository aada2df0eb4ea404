#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "CountingAspirator.h"
#include "EnemyScenario.h"
#include "enemies/DeadEnemyUnitRagdoll.h"
#include "platform/core/Objects.h"

namespace {

using App::GameScene::Entities::DeadEnemyUnitRagdoll;

// The real runner fires the bag at an enemy in front of it. A bullet kills when its strength,
// (power + 2) / 3, reaches the enemy's mass rounded up; a weaker one knocks the enemy back along
// its flight for a second.
class EnemyHitTest : public EnemyScenario {
 protected:
  // The runner `gap` units behind `enemy` along `heading` (degrees), firing `units` of bag.
  void ShootAt(Enemy& enemy, int units, float heading = 0.0f, float gap = 5.0f) {
    const float a = glm::radians(heading);
    const glm::vec3 along(std::sin(a), 0.0f, std::cos(a));
    PlayerUnit* player = SpawnPlayer(enemy.transform().position() - along * gap);
    player->transform().SetEulerAngles({0.0f, heading, 0.0f});
    test.RunFrames(1);
    player->AddBagAmount(units);
    player->Shoot();
  }

  // Runs until the hit shows: the enemy dead, or knocked loose. False if nothing happened.
  bool UntilHit(Enemy& enemy) {
    return test.RunUntil([&] { return !enemy.IsAlive() || !Body(enemy).isKinematic(); }, 1.0f);
  }
};

TEST_F(EnemyHitTest, ABulletKillsOnlyWhenItsStrengthReachesTheMassRoundedUp) {
  struct Case {
    const char* enemy;
    int units;
    bool dies;
  };
  const Case cases[] = {
      {"EnemyNormal", 6, false},      {"EnemyNormal", 7, true},       {"EnemyFast", 13, true},
      {"EnemyShooter", 20, true},     {"EnemyLarge", 7, false},       {"EnemyLarge", 27, false},
      {"EnemyLarge", 28, true},       {"EnemyExtraLarge", 28, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.enemy) + " shot with " + std::to_string(c.units) + " units");
    Enemy* enemy = SpawnVisible(c.enemy, {0.0f, 0.0f, 4.0f});
    Record(*enemy);
    enemy->Run();
    test.RunFrames(2);
    ShootAt(*enemy, c.units);
    ASSERT_TRUE(UntilHit(*enemy));
    if (c.dies) {
      EXPECT_EQ(events, (std::vector<Enemy::EventKind>{Enemy::EventKind::Dead}));
      EXPECT_EQ(FindObjectsOfType<DeadEnemyUnitRagdoll>().size(), 1u);
    } else {
      EXPECT_TRUE(events.empty());
      EXPECT_FALSE(Agent(*enemy).enabled()) << "knocked loose";
      // One step of 450 along the flight (+Z).
      float fastest = 0.0f;
      for (int frame = 0; frame < 8; ++frame) {
        test.RunFrames(1);
        fastest = std::max(fastest, Body(*enemy).velocity().z);
      }
      EXPECT_NEAR(fastest, 450.0f * 0.02f / enemy->Mass(), 0.1f) << "thrown along the flight";
      test.RunSeconds(0.9f);
      EXPECT_TRUE(Body(*enemy).isKinematic());
      EXPECT_TRUE(Agent(*enemy).enabled()) << "the chase resumes";
      EXPECT_TRUE(enemy->IsAlive());
    }
    test.RunSeconds(2.0f);  // the bullet and any ragdoll are gone
    enemy->RemoveSelf();
    events.clear();
  }
}

// Knocked along the course, the enemy resumes its chase; knocked sideways near its edge, it has
// nothing under it when the second is over: it stays loose, falls and dies by the fall.
TEST_F(EnemyHitTest, AKnockBackResumesOnTheCourseAndDropsOffTheEdge) {
  struct Case {
    const char* label;
    glm::vec3 at;
    float heading;  // of the shot
    bool falls;
  };
  const Case cases[] = {{"along the course", {0.0f, 0.0f, -4.0f}, 0.0f, false},
                        {"across, near the edge", {3.5f, 0.0f, 4.0f}, 90.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Enemy* enemy = SpawnVisible("EnemyNormal", c.at);
    Record(*enemy);
    enemy->Run();
    test.RunFrames(2);
    ShootAt(*enemy, 6, c.heading, 3.0f);
    ASSERT_TRUE(UntilHit(*enemy));
    ASSERT_TRUE(enemy->IsAlive()) << "a Minimum shot only knocks back";
    const glm::vec3 hit = enemy->transform().position();
    test.RunSeconds(1.1f);
    EXPECT_EQ(Body(*enemy).isKinematic(), !c.falls);
    const float a = glm::radians(c.heading);
    EXPECT_GT(glm::dot(enemy->transform().position() - hit, glm::vec3(std::sin(a), 0.0f, std::cos(a))), 0.5f);
    if (c.falls) {
      ASSERT_TRUE(test.RunUntil([&] { return !enemy->IsAlive(); }, 3.0f));
      EXPECT_LT(enemy->transform().position().y, -10.0f);
      EXPECT_EQ(events, (std::vector<Enemy::EventKind>{Enemy::EventKind::Dead}));
    } else {
      EXPECT_TRUE(Agent(*enemy).enabled());
      EXPECT_TRUE(events.empty());
    }
    test.RunSeconds(2.0f);
    enemy->RemoveSelf();
    events.clear();
  }
}

// Nine catches take a Large enemy to 0.92: a Low shot, which only knocks it back at 1.04, now
// kills it.
TEST_F(EnemyHitTest, ALargeEnemySuckedThinDiesToALowShot) {
  struct Case {
    int catches;
    bool dies;
  };
  const Case cases[] = {{8, false}, {9, true}};
  CountingAspirator aspirator;
  Transform& nozzle = GameObject::Create("Nozzle")->transform();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.catches) + " catches");
    Enemy* enemy = SpawnVisible("EnemyLarge", {0.0f, 0.0f, 4.0f});
    for (int i = 0; i < c.catches; ++i) enemy->StartVacuumEffect(aspirator, nozzle);
    ShootAt(*enemy, 7);
    ASSERT_TRUE(UntilHit(*enemy));
    EXPECT_EQ(!enemy->IsAlive(), c.dies) << "mass " << enemy->Mass();
    test.RunSeconds(2.0f);
    enemy->RemoveSelf();
  }
}

}  // namespace
