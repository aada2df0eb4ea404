/*
 * Places real enemies and bullets in front of a running intake and follows them from the catch to
 * the unit they add to the bag. The catch and the credit are separate events: a catch sheds cells
 * or turns the enemy into a flying body, and units are added when those pieces arrive. The tests
 * therefore step until a condition holds, then step further to show that nothing is credited
 * twice. The recorded amounts, events and buzzes come from the shared scenario.
 */
#include <algorithm>
#include <vector>

#include "IntakeScenario.h"
#include "enemies/DeadEnemyUnitAspirated.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBullet.h"
#include "enemies/FatCell.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"

namespace {

using App::GameScene::Entities::Bag;
using App::GameScene::Entities::DeadEnemyUnitAspirated;
using App::GameScene::Entities::Enemy;
using App::GameScene::Entities::EnemyBullet;
using App::GameScene::Entities::FatCell;

// The units the bag should have shown after each of `additions` single-unit additions.
std::vector<int> OneUnitEach(int additions) {
  // The expected amount rises by one per addition and then repeats the maximum, because a full bag
  // still reports. Three additions with room left give 1, 2, 3.
  std::vector<int> expected;
  for (int i = 1; i <= additions; ++i) expected.push_back(std::min(i, Bag::MaxAmount));
  return expected;
}

struct HeavyCase {
  const char* name;
  const char* prefab;
  int sheddingCatches;  // catches that tear cells off before the one that swallows it whole
};
// GoogleTest finds this function by argument type and prints the row's name; without it, the raw
// bytes of the struct would be printed.
void PrintTo(const HeavyCase& c, std::ostream* os) { *os << c.name; }

class HeavyEnemyCatchTest : public IntakeScenario, public ::testing::WithParamInterface<HeavyCase> {};

TEST_P(HeavyEnemyCatchTest, StayingInTheAreaItIsCaughtEveryHalfSecondUntilSwallowedWhole) {
  Enemy* enemy = Place<Enemy>(GetParam().prefab, kInTheIntake);
  ASSERT_NE(enemy, nullptr);
  std::vector<float> catchTimes;
  std::vector<size_t> cellsPerCatch;
  // Starting from the full mass of the kind makes the first loss count as a catch.
  float mass = Enemy::Masses[static_cast<size_t>(enemy->Kind())];
  const float placedAt = Time::time();
  // The time limit ends the loop if the enemy is never swallowed. The longest row needs 76 pauses
  // of at most 0.52 s, about 40 s.
  while (enemy->IsAlive() && Time::time() < 60.0f) {
    Step();
    // A drop in mass is how a catch is recognised. Steps without one are skipped, so each catch is
    // recorded once, at the step where it happened.
    if (enemy->Mass() >= mass) continue;
    mass = enemy->Mass();
    catchTimes.push_back(Time::time());
    cellsPerCatch.push_back(FindObjectsOfType<FatCell>().size());
  }
  ASSERT_FALSE(enemy->IsAlive());
  catchTimes.push_back(Time::time());  // the catch that swallowed it
  const int shedding = GetParam().sheddingCatches;
  EXPECT_EQ(static_cast<int>(cellsPerCatch.size()), shedding) << "the next catch swallows it instead";
  EXPECT_LE(catchTimes[0] - placedAt, 0.021f) << "caught on entry";
  EXPECT_GT(mass, 0.8f);
  EXPECT_LE(mass, 1.0f);
  // Three cells at each catch also means that those of the catch before have already arrived;
  // leftovers would raise the count.
  for (size_t i = 0; i < cellsPerCatch.size(); ++i) EXPECT_EQ(cellsPerCatch[i], 3u) << "catch " << i + 1;
  // Catches can fall on physics steps only, so the half second may stretch by one step of 0.02 s.
  for (size_t i = 1; i < catchTimes.size(); ++i) {
    const float pause = catchTimes[i] - catchTimes[i - 1];
    EXPECT_GE(pause, 0.5f - 1e-3f) << "catch " << i + 1;
    EXPECT_LE(pause, 0.52f + 1e-3f) << "catch " << i + 1;
  }
  EXPECT_EQ(FindObjectsOfType<DeadEnemyUnitAspirated>().size(), 1u) << "the body flying in";
  // Each shedding catch yields three cells and the body adds one more: 3 * 9 + 1 = 28 units for
  // Large and 3 * 76 + 1 = 229 for ExtraLarge.
  const size_t units = static_cast<size_t>(3 * shedding + 1);
  ASSERT_TRUE(StepUntil([&] { return amounts.size() == units; }, 3.0f)) << amounts.size();
  // Another second of steps would bring to light any unit credited late or twice.
  Step(50);
  EXPECT_EQ(amounts, OneUnitEach(static_cast<int>(units))) << "every cell and the body add one unit each";
  EXPECT_EQ(Buzzes(), units);
  EXPECT_TRUE(events.empty()) << "only props raise the vacuum event";
}

INSTANTIATE_TEST_SUITE_P(Kinds, HeavyEnemyCatchTest,
                         ::testing::Values(HeavyCase{"Large", "Prefabs/Humans/EnemyLarge", 9},
                                           HeavyCase{"ExtraLarge", "Prefabs/Humans/EnemyExtraLarge", 76}),
                         [](const ::testing::TestParamInfo<HeavyCase>& info) { return std::string(info.param.name); });

class LightEnemyCatchTest : public IntakeScenario, public ::testing::WithParamInterface<const char*> {};

TEST_P(LightEnemyCatchTest, IsSwallowedWholeOnEntryAndNeverCaughtAgain) {
  Enemy* enemy = Place<Enemy>(std::string("Prefabs/Humans/") + GetParam(), kInTheIntake);
  ASSERT_NE(enemy, nullptr);
  Step();
  EXPECT_FALSE(enemy->IsAlive());
  EXPECT_TRUE(FindObjectsOfType<FatCell>().empty());
  EXPECT_EQ(FindObjectsOfType<DeadEnemyUnitAspirated>().size(), 1u);
  EXPECT_TRUE(amounts.empty()) << "the unit comes with the body, not with the catch";
  EXPECT_TRUE(Area(*unit, 0).IsVacuuming());
  Step(100);
  EXPECT_EQ(amounts, OneUnitEach(1));
  EXPECT_EQ(Buzzes(), 1u);
  EXPECT_TRUE(events.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, LightEnemyCatchTest, ::testing::Values("EnemyNormal", "EnemyFast", "EnemyShooter"));

class IntakeTest : public IntakeScenario {};

TEST_F(IntakeTest, ASwallowedEnemyBulletCreditsOneUnit) {
  GameObject* muzzle = GameObject::Create("Muzzle");
  // Half a turn about Y points the muzzle back along -Z, towards the runner at the origin.
  muzzle->transform().SetPositionAndRotation({0.0f, 1.0f, 2.5f}, glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
  EnemyBullet* bullet = EnemyBullet::Create(muzzle->transform(), unit->transform());
  ASSERT_NE(bullet, nullptr);
  const Ref<EnemyBullet> flying = bullet;
  const glm::vec3 standing = unit->transform().position();
  ASSERT_TRUE(StepUntil([&] { return Area(*unit, 0).IsVacuuming(); }, 0.5f)) << "caught";
  EXPECT_TRUE(amounts.empty()) << "the unit comes on arrival";
  ASSERT_TRUE(StepUntil([&] { return !flying; }, 1.0f)) << "swallowed and gone";
  Step(25);
  EXPECT_EQ(amounts, OneUnitEach(1));
  EXPECT_EQ(Buzzes(), 1u);
  EXPECT_TRUE(events.empty());
  EXPECT_NEAR(glm::distance(unit->transform().position(), standing), 0.0f, 0.05f) << "it did not hit the runner";
}

TEST_F(IntakeTest, AnAreaThatIsOffCatchesNothing) {
  // SetUp leaves the unit running, so the intake has to be switched off before the enemy is
  // placed.
  unit->Stop();
  Enemy* enemy = Place<Enemy>("Prefabs/Humans/EnemyNormal", kInTheIntake);
  ASSERT_NE(enemy, nullptr);
  Step(25);
  EXPECT_TRUE(enemy->IsAlive());
  unit->Run();
  Step();
  EXPECT_FALSE(enemy->IsAlive()) << "switched on over it, the area catches it at once";
}

}  // namespace

namespace {

// Widening the intake deactivates the old area; what was still flying into it must not freeze
// there and lose its unit.
TEST_F(IntakeTest, WhatIsFlyingInStillArrivesWhenTheIntakeWidens) {
  Enemy* enemy = Place<Enemy>("Prefabs/Humans/EnemyNormal", kInTheIntake);
  ASSERT_NE(enemy, nullptr);
  ASSERT_TRUE(StepUntil([&] { return !enemy->IsAlive(); }, 0.5f));
  const Ref<DeadEnemyUnitAspirated> body = FindObjectOfType<DeadEnemyUnitAspirated>();
  ASSERT_TRUE(body) << "the body is on its way";
  // This must come after the enemy was swallowed and before its body arrives, since just then is
  // something in flight while the areas change.
  BagOf(*unit).SpreadAspirationArea();
  EXPECT_TRUE(body->gameObject().activeInHierarchy());
  ASSERT_TRUE(StepUntil([&] { return !amounts.empty(); }, 2.0f)) << "the body arrived";
  EXPECT_EQ(amounts, OneUnitEach(1));
}

}  // namespace
