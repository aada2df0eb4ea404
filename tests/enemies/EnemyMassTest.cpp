/*
 * Checks how repeated catches change an enemy's mass, and with it the speed, animation rate and
 * drawn size. Catch starts one vacuum effect towards a fixed nozzle, and AllArrived runs frames
 * until no cell or swallowed body is left. Above a mass of 1 a catch tears off three cells; below
 * it the enemy is swallowed whole. Arrival counts are exact only after AllArrived has succeeded.
 */
#include <string>

#include "CountingAspirator.h"
#include "EnemyScenario.h"
#include "enemies/DeadEnemyUnitAspirated.h"
#include "enemies/FatCell.h"
#include "platform/core/Objects.h"

namespace {

using App::GameScene::Entities::DeadEnemyUnitAspirated;
using App::GameScene::Entities::FatCell;

// Catches by an intake that only counts what arrives.
class EnemyMassTest : public EnemyScenario {
 protected:
  void Catch(Enemy& enemy) { enemy.StartVacuumEffect(aspirator, nozzle); }
  // Runs until every cell and body has arrived.
  bool AllArrived() {
    const auto settled = [] {
      return FindObjectsOfType<FatCell>().empty() && FindObjectsOfType<DeadEnemyUnitAspirated>().empty();
    };
    return test.RunUntil(settled, 3.0f);
  }

  CountingAspirator aspirator;
  // Base class members are built first, so the runtime in EnemyScenario already exists when this
  // object is created.
  Transform& nozzle = GameObject::Create("Nozzle")->transform();
};

// Each catch makes a Large enemy lighter, closer to normal speed and, in half steps, smaller, and
// sends three cells in; at 0.92 the next catch swallows it whole.
TEST_F(EnemyMassTest, ALargeEnemyIsSuckedThinOverNineCatchesThenSwallowedWhole) {
  struct AfterCatch {
    float mass;
    float bodyScale;
  };
  // Each catch takes 0.12 from a starting mass of 2. The body follows in halves rounded up: 1.52
  // still shows as 2, 1.40 drops to 1.5, and 0.92 to 1.
  const AfterCatch steps[] = {{1.88f, 2.0f}, {1.76f, 2.0f}, {1.64f, 2.0f}, {1.52f, 2.0f}, {1.40f, 1.5f},
                        {1.28f, 1.5f}, {1.16f, 1.5f}, {1.04f, 1.5f}, {0.92f, 1.0f}};
  Enemy* enemy = SpawnVisible("EnemyLarge", {0.0f, 0.0f, 5.0f});
  Record(*enemy);
  enemy->Run();
  EXPECT_EQ(Axis(*enemy).localScale(), glm::vec3(2.0f)) << "its template is drawn at its mass";
  int caught = 0;
  for (const AfterCatch& s : steps) {
    SCOPED_TRACE("catch " + std::to_string(++caught));
    Catch(*enemy);
    EXPECT_TRUE(enemy->IsAlive());
    EXPECT_NEAR(enemy->Mass(), s.mass, 1e-5f);
    EXPECT_EQ(Body(*enemy).mass(), enemy->Mass());
    EXPECT_EQ(Axis(*enemy).localScale(), glm::vec3(s.bodyScale));
    // At mass 1.88 this gives 1 - 0.94 x 0.2 = 0.812, and at 0.92 it gives 0.908.
    EXPECT_FLOAT_EQ(enemy->Speed(), 1.0f + s.mass / 2.0f * (0.8f - 1.0f));
    EXPECT_FLOAT_EQ(Anim(*enemy).speed(), enemy->Speed() * 1.5f / enemy->Mass());
    ASSERT_TRUE(AllArrived());
    EXPECT_EQ(aspirator.cells.size(), 3u * caught);
  }
  EXPECT_TRUE(events.empty());
  Catch(*enemy);
  EXPECT_EQ(events, (std::vector<Enemy::EventKind>{Enemy::EventKind::Dead}));
  ASSERT_TRUE(AllArrived());
  EXPECT_EQ(aspirator.cells.size(), 27u) << "no cells from the last catch";
  EXPECT_EQ(aspirator.enemies, (std::vector<Enemy*>{enemy}));
  EXPECT_LT(enemy->Mass(), 1.0f) << "worth one unit";
}

// 0.12 a catch in single precision leaves an ExtraLarge enemy a little above 1 after 75 catches:
// the 76th still tears cells off (to 0.88), the 77th swallows it whole.
TEST_F(EnemyMassTest, AnExtraLargeEnemyIsSwallowedWholeAtTheSeventySeventhCatch) {
  Enemy* enemy = SpawnVisible("EnemyExtraLarge", {0.0f, 0.0f, 8.0f});
  for (int i = 0; i < 75; ++i) Catch(*enemy);
  EXPECT_GT(enemy->Mass(), 1.0f);
  EXPECT_LT(enemy->Mass(), 1.0001f);
  // The tiny excess over 1 is enough to round the body up to 1.5 instead of 1.
  EXPECT_EQ(Axis(*enemy).localScale(), glm::vec3(1.5f));
  Catch(*enemy);
  EXPECT_TRUE(enemy->IsAlive());
  EXPECT_NEAR(enemy->Mass(), 0.88f, 1e-4f);
  EXPECT_EQ(Axis(*enemy).localScale(), glm::vec3(1.0f));
  // No frame has run since the first catch, so all 228 cells are still in the scene.
  EXPECT_EQ(FindObjectsOfType<FatCell>().size(), 76u * 3u);
  Catch(*enemy);
  EXPECT_FALSE(enemy->IsAlive());
  ASSERT_TRUE(AllArrived());
  EXPECT_EQ(aspirator.cells.size(), 76u * 3u);
  EXPECT_EQ(aspirator.enemies.size(), 1u);
}

TEST_F(EnemyMassTest, SpeedMovesTowardNormalAsAHeavyEnemyLosesMass) {
  struct Case {
    const char* name;
    float mass;
    float speed;
  };
  // Speed is 1 plus the template's difference from 1, scaled by the share of starting mass left.
  // EnemyFast at half mass gets 1 + 0.5 x 5 = 3.5, so a fast enemy slows down as a heavy one
  // speeds up.
  const Case cases[] = {{"EnemyNormal", 1.0f, 1.0f},      {"EnemyNormal", 0.5f, 1.0f},   {"EnemyLarge", 2.0f, 0.8f},
                        {"EnemyLarge", 1.0f, 0.9f},       {"EnemyFast", 1.0f, 6.0f},     {"EnemyFast", 0.5f, 3.5f},
                        {"EnemyExtraLarge", 10.0f, 0.5f}, {"EnemyExtraLarge", 5.0f, 0.75f}, {"EnemyShooter", 1.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at mass " + std::to_string(c.mass));
    Enemy* enemy = Spawn(c.name, {0.0f, 0.0f, 8.0f});
    EXPECT_FLOAT_EQ(enemy->GetSpeedByMass(c.mass), c.speed);
    enemy->RemoveSelf();
  }
}

TEST_F(EnemyMassTest, TheBodyNodeShowsTheMassRoundedUpToTheNextHalf) {
  // Exact halves stay as they are and anything above one moves up: 1.5 stays 1.5, while 1.01
  // becomes 1.5. Halves are exact in floating point, so the scales can be compared with EXPECT_EQ.
  const std::pair<float, float> cases[] = {{0.3f, 0.5f}, {0.92f, 1.0f}, {1.0f, 1.0f},  {1.01f, 1.5f},
                                           {1.5f, 1.5f}, {2.0f, 2.0f},  {9.88f, 10.0f}};
  Enemy* enemy = Spawn("EnemyNormal", {0.0f, 0.0f, 8.0f});
  for (const auto& [mass, scale] : cases) {
    enemy->UpdateScaleByMass(mass);
    EXPECT_EQ(Axis(*enemy).localScale(), glm::vec3(scale)) << "mass " << mass;
    EXPECT_EQ(enemy->transform().localScale(), glm::vec3(1.0f)) << "the enemy itself keeps its size";
  }
}

}  // namespace
