/*
 * Follows a shot from the amount in the bag, through the power that amount converts to, to the
 * bullet that grows, flies and ends. The table tests call the conversion functions directly, while
 * the fixture tests go through a spawned player unit. There the fixture records each reported
 * power and each created bullet, so a test can check what came out of Shoot and in which order.
 * Tests that need a chosen power call Fire instead, which takes no bag amount. Growth, velocity
 * and trail are then read after a counted number of physics steps.
 */
#include <vector>

#include "PlayerScenario.h"
#include "platform/assets/Resources.h"
#include "platform/core/Objects.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/services/Haptics.h"
#include "player/Bullet.h"
#include "player/BulletPowerExtension.h"

namespace {

using App::GameScene::Entities::Bullet;
using App::GameScene::Entities::IBullet;
using App::GameScene::Libs::BulletPower;
using App::GameScene::Libs::BulletPowerExtension;

struct AmountCase {
  int amount;
  BulletPower power;
};

class PowerFromAmountTest : public ::testing::TestWithParam<AmountCase> {};

// Below zero the result stays at Minimum and never becomes None; from 28 upwards it stays at
// Maximum. In between, the amount is divided by seven and the remainder dropped, so 13 is still
// Low and 14 is Medium.
TEST_P(PowerFromAmountTest, SevenUnitsPerStepClampedToTheScale) {
  EXPECT_EQ(BulletPowerExtension::GetPowerFromBagAmount(GetParam().amount), GetParam().power);
}

// The rows take the first and last amount of a step, such as 7 and 13 for Low, so a threshold that
// moves by one unit fails a row.
INSTANTIATE_TEST_SUITE_P(Table, PowerFromAmountTest,
                         ::testing::Values(AmountCase{-20, BulletPower::Minimum}, AmountCase{-1, BulletPower::Minimum},
                                           AmountCase{0, BulletPower::Minimum}, AmountCase{6, BulletPower::Minimum},
                                           AmountCase{7, BulletPower::Low}, AmountCase{13, BulletPower::Low},
                                           AmountCase{14, BulletPower::Medium}, AmountCase{20, BulletPower::Medium},
                                           AmountCase{21, BulletPower::High}, AmountCase{27, BulletPower::High},
                                           AmountCase{28, BulletPower::Maximum}, AmountCase{100, BulletPower::Maximum}));

// None lies one step below Minimum, which is why it maps to -7 rather than to 0. Converting that
// -7 back would give Minimum, so the two functions are not inverses for None.
TEST(BulletPowerExtensionTest, ToBagAmountIsSevenPerStep) {
  EXPECT_EQ(BulletPowerExtension::ToBagAmount(BulletPower::None), -7);
  EXPECT_EQ(BulletPowerExtension::ToBagAmount(BulletPower::Minimum), 0);
  EXPECT_EQ(BulletPowerExtension::ToBagAmount(BulletPower::Medium), 14);
  EXPECT_EQ(BulletPowerExtension::ToBagAmount(BulletPower::Maximum), 28);
}

class ShootTest : public PlayerScenario {
 protected:
  void SetUp() override {
    Floor();
    unit = Spawn();
    ASSERT_NE(unit, nullptr);
    // The observers are added after Spawn has already run a step, so the lists hold just what the
    // test itself causes.
    unit->PowerObserver().Add([this](BulletPower p) { powers.push_back(p); });
    unit->OnCreateBullet().Add([this](IBullet* b) { created.push_back(b); });
  }
  static std::vector<Bullet*> Bullets() { return FindObjectsOfType<Bullet>(); }

  PlayerUnit* unit = nullptr;
  std::vector<BulletPower> powers;
  std::vector<IBullet*> created;
};

TEST_F(ShootTest, AnEmptyBagFiresNothing) {
  // The count is static and may carry buzzes from earlier tests, so it is compared with its value
  // before the shot and not with zero.
  const uint64_t shots = Haptics::HeavyImpactCount();
  unit->Shoot();
  Step();
  EXPECT_TRUE(Bullets().empty());
  EXPECT_TRUE(powers.empty());
  EXPECT_TRUE(created.empty());
  EXPECT_EQ(Haptics::HeavyImpactCount(), shots);
}

TEST_F(ShootTest, SevenUnitsFireALowBulletFromTheNozzleAlongTheFacing) {
  GameObject* start = GameObject::Create("Start");
  // A yaw of 90 degrees turns the facing from +Z to +X, so the shot's speed of 20 must appear in
  // velocity.x. A bullet that ignored the facing would show it in z.
  start->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  unit->SetPosition(start->transform());
  Step();
  unit->AddBagAmount(7);
  const uint64_t shots = Haptics::HeavyImpactCount();
  // The nozzle position is read before the shot and compared before the next step, because the
  // bullet leaves that point as soon as physics runs.
  const glm::vec3 muzzle = unit->Aspirator()->position();
  unit->Shoot();
  ASSERT_EQ(created.size(), 1u);
  // The list covers both the addition of seven units and the shot: Low is reported first, then
  // None once the bag is empty.
  EXPECT_EQ(powers, (std::vector<BulletPower>{BulletPower::Low, BulletPower::None}));
  EXPECT_EQ(BagOf(*unit).Amount(), 0);
  EXPECT_EQ(Haptics::HeavyImpactCount(), shots + 1);
  EXPECT_TRUE(unit->transform().Find("ShotEffect")->GetComponent<ParticleSystem>()->isPlaying());

  IBullet* bullet = created.front();
  EXPECT_EQ(bullet->Power(), BulletPower::Low);
  // The radius is half the final scale of a Low bullet, 1.5 * 0.5 = 0.75, although the ball has
  // not grown yet.
  EXPECT_FLOAT_EQ(bullet->Radius(), 0.75f);
  EXPECT_EQ(bullet->BulletTransform().position(), muzzle);
  EXPECT_EQ(Bullets().size(), 1u);
  auto& ball = static_cast<Bullet&>(*bullet);
  EXPECT_EQ(ball.GetComponent<Renderer>()->sharedMaterial(), Resources::Load<Material>("Materials/Player/BulletLow"));
  Step();
  const glm::vec3 velocity = ball.GetComponent<Rigidbody>()->velocity();
  EXPECT_NEAR(velocity.x, 20.0f, 1e-3f);
  EXPECT_NEAR(velocity.z, 0.0f, 1e-3f);
  EXPECT_NEAR(velocity.y, 0.0f, 1e-3f) << "flies straight";

  unit->Shoot();  // the bag is empty again
  EXPECT_EQ(created.size(), 1u);
}

// One row per power. The scale, step count and mass belong together: a changed final scale also
// changes the number of steps needed to reach it.
struct GradeCase {
  const char* name;
  BulletPower power;
  float finalScale;
  int growthSteps;  // physics steps until the final scale
  float mass;
};

class BulletGradeTest : public ShootTest, public ::testing::WithParamInterface<GradeCase> {};

TEST_P(BulletGradeTest, GrowsFromNearlyNothingToTheScaleOfItsPower) {
  const GradeCase& c = GetParam();
  // Fire is called directly, so the power comes from the table row and the bag may stay empty.
  Bullet* bullet = unit->Fire(c.power);
  ASSERT_NE(bullet, nullptr);
  EXPECT_FLOAT_EQ(bullet->transform().localScale().x, 0.1f);
  EXPECT_FLOAT_EQ(bullet->Radius(), c.finalScale * 0.5f);
  EXPECT_NEAR(bullet->GetComponent<Rigidbody>()->mass(), c.mass, 1e-4f);
  // The scale jumps from 0.1 to 0.9 in the first step and then gains 0.1 per step. Low therefore
  // reaches 1.5 after 1 + 6 = 7 steps, and Maximum reaches 3.0 after 1 + 21 = 22.
  Step();
  EXPECT_NEAR(bullet->transform().localScale().x, 0.9f, 1e-5f) << "the first step";
  // One step has already run, so this stops one short of the final scale. For Minimum the argument
  // is 0, no frame runs, and the 0.9 from the first step is compared with 1.0.
  Step(c.growthSteps - 2);
  EXPECT_LT(bullet->transform().localScale().x, c.finalScale);
  Step();
  EXPECT_NEAR(bullet->transform().localScale().x, c.finalScale, 1e-5f);
  // Further steps must not push the scale past its final value. Reading y here also shows that the
  // growth is not limited to x.
  Step(3);
  EXPECT_NEAR(bullet->transform().localScale().y, c.finalScale, 1e-5f);
  const auto* trail = bullet->GetComponentInChildren<ParticleSystem>();
  EXPECT_FLOAT_EQ(trail->startSizeMin(), 0.1f);
  EXPECT_FLOAT_EQ(trail->startSizeMax(), 2.0f * c.finalScale);
}

// From Low upwards the mass equals the bag amount of the power, 7 to 28. Minimum has a bag amount
// of 0, so its row expects the smallest mass a rigidbody takes.
INSTANTIATE_TEST_SUITE_P(Powers, BulletGradeTest,
                         ::testing::Values(GradeCase{"Minimum", BulletPower::Minimum, 1.0f, 2, Rigidbody::kMinimumMass},
                                           GradeCase{"Low", BulletPower::Low, 1.5f, 7, 7.0f},
                                           GradeCase{"Medium", BulletPower::Medium, 2.0f, 12, 14.0f},
                                           GradeCase{"High", BulletPower::High, 2.5f, 17, 21.0f},
                                           GradeCase{"Maximum", BulletPower::Maximum, 3.0f, 22, 28.0f}),
                         [](const ::testing::TestParamInfo<GradeCase>& info) { return std::string(info.param.name); });

TEST_F(ShootTest, AShotWithoutAPowerIsLoggedAndFliesAsMinimum) {
  // The fallback logs an error, and TearDown would fail the test for it without this flag. The
  // test checks that there is exactly one.
  errorsExpected = true;
  Bullet* bullet = unit->Fire(BulletPower::None);
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(bullet->Power(), BulletPower::Minimum);
  EXPECT_FLOAT_EQ(bullet->Radius(), 0.5f);
  ASSERT_EQ(test.errors().size(), 1u);
  Step(5);
  EXPECT_NEAR(bullet->transform().localScale().x, 1.0f, 1e-5f);
}

// Real frames of 1/40 s: some hold two physics steps, and the end must still be raised once.
TEST_F(ShootTest, ABulletLivesTwoSecondsAndAnnouncesItsEndOnce) {
  unit->AddBagAmount(28);
  unit->Shoot();
  ASSERT_EQ(created.size(), 1u);
  int ends = 0;
  created.front()->OnDestroyEvent().Add([&](IBullet* b) {
    EXPECT_EQ(b, created.front());
    ++ends;
  });
  // The Ref turns false once the bullet is destroyed, so it can be tested afterwards, when the raw
  // pointer in the list must no longer be followed.
  const Ref<Bullet> bullet(static_cast<Bullet*>(created.front()));
  // The two runs bracket the lifetime: at 1.95 s the bullet must still exist, and at 2.05 s it
  // must have ended.
  test.RunSeconds(1.95f);
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(bullet);
  test.RunSeconds(0.1f);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(bullet) << "destroyed with its end";
  test.RunSeconds(0.5f);
  EXPECT_EQ(ends, 1);
}

TEST_F(ShootTest, ABouncedBulletFliesBackSlowlyAndLeavesNoTrail) {
  Bullet* bullet = unit->Fire(BulletPower::Medium);
  const auto* trail = bullet->GetComponentInChildren<ParticleSystem>();
  Step(3);
  EXPECT_EQ(trail->particleCount(), 3) << "one particle per fast step";
  // Three steps of growth give 0.9 + 0.1 + 0.1 = 1.1, and half of that is the present radius. The
  // trail has to move down as the ball grows.
  EXPECT_NEAR(trail->transform().localPosition().y, -0.5f * 1.1f, 1e-5f) << "under the ball at its present scale";
  bullet->AddReverseImpact();
  const glm::vec3 back = bullet->GetComponent<Rigidbody>()->velocity();
  // The velocity is read without a step in between, so the bounce must take effect inside the
  // call. The bullet was flying along +Z, hence the negative z.
  EXPECT_NEAR(back.z, -4.0f, 1e-3f);
  Step(3);
  // The count stays at the three particles emitted before the bounce, since the slow flight back
  // adds none.
  EXPECT_EQ(trail->particleCount(), 3);
  EXPECT_LT(bullet->GetComponent<Rigidbody>()->velocity().z, 0.0f);
}

}  // namespace
