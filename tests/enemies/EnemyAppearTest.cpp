/*
 * Follows an enemy from its hidden start through the rise to standing or walking, for the
 * different kinds and for one stripped of its parts. Each test spawns from a named prefab, drives
 * Show, Run or Show(false) by hand and steps whole frames, so the timings are checked to the exact
 * frame. The fixture supplies the scene, the access to an enemy's parts and the recorded events. A
 * change to the length of the rise, the masses or the speeds shows up here as changed numbers.
 */
#include <glm/gtc/quaternion.hpp>

#include "EnemyScenario.h"
#include "enemies/ChasePlayerStrategy.h"
#include "enemies/ShootStrategy.h"
#include "game_common/ConstValue.h"

namespace {

using App::GameScene::Libs::Destinations::ChasePlayerStrategy;
using App::GameScene::Libs::Destinations::ShootStrategy;
using App::Libs::ConstValue;

// Adds nothing to the scenario; it only gives these tests their own suite name.
class EnemyAppearTest : public EnemyScenario {};

TEST_F(EnemyAppearTest, StartsHiddenAndStillWithTheMassAndSpeedOfItsKind) {
  struct Case {
    const char* name;
    EnemyKind kind;
    float mass;
    float speed;
    bool shoots;
  };
  const Case cases[] = {
      {"EnemyNormal", EnemyKind::Normal, 1.0f, 1.0f, false},
      {"EnemyLarge", EnemyKind::Large, 2.0f, 0.8f, false},
      {"EnemyFast", EnemyKind::Fast, 1.0f, 6.0f, false},
      {"EnemyExtraLarge", EnemyKind::ExtraLarge, 10.0f, 0.5f, false},
      {"EnemyShooter", EnemyKind::Shooter, 1.0f, 1.0f, true},
  };
  float x = -4.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The step is added before use, so the five stand at x -2, 0, 2, 4 and 6, clear of one
    // another.
    Enemy* enemy = Spawn(c.name, {x += 2.0f, 0.0f, 5.0f});
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->Kind(), c.kind);
    EXPECT_EQ(enemy->IsNormalSize(), c.kind == EnemyKind::Normal);
    EXPECT_TRUE(enemy->IsAlive());
    EXPECT_FALSE(enemy->IsVisible());
    // The mass is held twice, by the enemy and by its physics body, and the two must agree at the
    // start.
    EXPECT_EQ(enemy->Mass(), c.mass);
    EXPECT_EQ(Body(*enemy).mass(), c.mass);
    EXPECT_TRUE(Body(*enemy).isKinematic());
    EXPECT_EQ(enemy->Speed(), c.speed);
    EXPECT_FALSE(Agent(*enemy).enabled());
    ASSERT_NE(enemy->Strategy(), nullptr);
    EXPECT_FALSE(enemy->Strategy()->IsEnabled());
    // Together with the next check: a shooter has the shooting strategy and not the chasing one,
    // and the other kinds the reverse.
    EXPECT_EQ(dynamic_cast<ShootStrategy*>(enemy->Strategy()) != nullptr, c.shoots);
    EXPECT_EQ(dynamic_cast<ChasePlayerStrategy*>(enemy->Strategy()) != nullptr, !c.shoots);
    EXPECT_TRUE(enemy->CompareTag(ConstValue::Tags::Enemy));
    EXPECT_EQ(enemy->gameObject().layer(), LayerMask::NameToLayer("Enemy"));
  }
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(test.errors().empty()) << test.errors().front();
}

TEST_F(EnemyAppearTest, ShowRisesFourUnitsAndGrowsInFiftyOneFramesThenSettlesHalfASecond) {
  Enemy* enemy = Spawn("EnemyNormal", {2.0f, 0.0f, 5.0f});
  ASSERT_NE(enemy, nullptr);
  // Spawned at height 0, the enemy is expected to come to rest at 0.05, and the rise is measured
  // from there.
  const glm::vec3 origin(2.0f, 0.05f, 5.0f);
  enemy->Show(true);
  EXPECT_EQ(enemy->CurrentState(), Enemy::State::Appearing);
  EXPECT_TRUE(enemy->IsVisible());
  EXPECT_EQ(enemy->transform().position(), origin + glm::vec3(0.0f, -4.0f, 0.0f));
  EXPECT_EQ(enemy->transform().localScale(), glm::vec3(0.6f));
  // A quaternion and its negative are the same turn, so the dot product may be 1 or -1.
  EXPECT_NEAR(glm::abs(glm::dot(enemy->transform().rotation(), Enemy::DefaultRotation)), 1.0f, 1e-6f);
  EXPECT_TRUE(Axis(*enemy).gameObject().activeSelf());
  EXPECT_FALSE(Shape(*enemy).enabled());

  test.RunFrames(25);
  EXPECT_NEAR(enemy->transform().position().y, origin.y - 2.0f, 1e-4f);
  // Growth runs one step behind the rise: after 25 frames the height is 25/50 of the way but the
  // size only 24/50, which gives 0.792. That is why the size is still short of 1 after 50 frames
  // and frame 51 is needed.
  EXPECT_NEAR(enemy->transform().localScale().x, 0.6f + 0.4f * 0.48f, 1e-5f);
  test.RunFrames(25);
  EXPECT_NEAR(enemy->transform().position().y, origin.y, 1e-4f);
  EXPECT_LT(enemy->transform().localScale().x, 1.0f);
  test.RunFrames(1);
  // Compared exactly, unlike the steps before: the finished rise must leave no rounding error in
  // place or size.
  EXPECT_EQ(enemy->transform().position(), origin);
  EXPECT_EQ(enemy->transform().localScale(), glm::vec3(1.0f));

  // 19 frames and then one more pin the settling time to 20 frames, 71 after Show. The collider
  // has to stay off until that last frame.
  test.RunFrames(19);
  EXPECT_EQ(enemy->CurrentState(), Enemy::State::Appearing);
  EXPECT_FALSE(Shape(*enemy).enabled());
  test.RunFrames(1);
  EXPECT_EQ(enemy->CurrentState(), Enemy::State::Visible);
  EXPECT_TRUE(Shape(*enemy).enabled());
  EXPECT_FALSE(Agent(*enemy).enabled()) << "shown, not run";

  enemy->Show(true);
  EXPECT_EQ(enemy->transform().position(), origin) << "a second Show does not rise again";
}

TEST_F(EnemyAppearTest, HideDeactivatesAndADeadEnemyIsNotShownAgain) {
  Enemy* enemy = Spawn("EnemyNormal", {0.0f, 0.0f, 5.0f});
  enemy->Show(true);
  // Still in the middle of the rise, so hiding must also end an appearance under way.
  test.RunFrames(10);
  enemy->Show(false);
  EXPECT_EQ(enemy->CurrentState(), Enemy::State::Hidden);
  EXPECT_FALSE(enemy->gameObject().activeSelf());
  EXPECT_TRUE(enemy->IsAlive());
  // Hiding leaves the enemy alive; only after this call must Show have no effect.
  enemy->RemoveSelf();
  enemy->Show(true);
  EXPECT_FALSE(enemy->gameObject().activeSelf());
  EXPECT_FALSE(enemy->IsVisible());
}

// When the walk starts depends on when Run comes: a rising enemy walks once it has settled, a
// visible one at once; a Stay enemy only animates.
TEST_F(EnemyAppearTest, RunStartsTheWalkWhenTheEnemyHasRisen) {
  struct Case {
    const char* label;
    bool show;        // Show(true) at frame 0
    int runAt;        // frame of Run()
    const char* mode;
    int walkAt;       // frame the agent is on; -1: never
  };
  const Case cases[] = {
      {"hidden: rises, then walks", false, 0, "Movable", kAppearFrames},
      {"rising: marks the walk for the end of the rise", true, 10, "Movable", kAppearFrames},
      {"visible: walks at once", true, kAppearFrames + 5, "Movable", kAppearFrames + 5},
      {"stay: never walks", true, 10, "Stay", -1},
  };
  float x = -4.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Enemy* enemy = Spawn("EnemyNormal", {x += 2.0f, 0.0f, 5.0f}, {{"_mode", c.mode}});
    if (c.show) enemy->Show(true);
    int firstWalking = -1;
    // At the top of pass N exactly N frames have run. Run comes before the check and the frame
    // after it, so an enemy that walks at once is seen in the same pass as its Run, while a rising
    // one is first seen at kAppearFrames. The ten extra passes leave room for the late Run and
    // would reveal a Stay enemy that starts walking after all.
    for (int frame = 0; frame <= kAppearFrames + 10; ++frame) {
      if (frame == c.runAt) enemy->Run();
      if (firstWalking < 0 && Agent(*enemy).enabled()) firstWalking = frame;
      test.RunFrames(1);
    }
    EXPECT_EQ(firstWalking, c.walkAt);
    EXPECT_EQ(enemy->CurrentState(), Enemy::State::Visible);
    EXPECT_TRUE(Anim(*enemy).enabled());
    EXPECT_EQ(enemy->Strategy()->IsEnabled(), c.walkAt >= 0);
    // The checks below need an agent that is on, which a Stay enemy never has.
    if (c.walkAt < 0) continue;
    EXPECT_TRUE(Agent(*enemy).isOnNavMesh());
    EXPECT_TRUE(Anim(*enemy).IsInState(ConstValue::Anim::Walk));
    // The walk animation plays at speed times 1.5 over mass, here 1.5, so heavier kinds step more
    // slowly.
    EXPECT_FLOAT_EQ(Anim(*enemy).speed(), 1.0f * 1.5f / 1.0f);
  }
}

TEST_F(EnemyAppearTest, AnExtraLargeEnemyPlaysItsAppearanceWhileRising) {
  Enemy* enemy = Spawn("EnemyExtraLarge", {0.0f, 0.0f, 8.0f});
  Animator& anim = Anim(*enemy);
  EXPECT_TRUE(anim.enabled());
  EXPECT_TRUE(anim.IsInState(ConstValue::Anim::Appear));
  EXPECT_EQ(anim.speed(), 0.0f) << "held on its first pose until it rises";
  enemy->Show(true);
  // While rising, the animation plays at a rate of its own; the walk's rate replaces it once Run
  // comes.
  EXPECT_EQ(anim.speed(), 0.8f);
  test.RunFrames(2);
  EXPECT_TRUE(anim.IsInState(ConstValue::Anim::Appear));
  EXPECT_GT(anim.GetNormalizedTime(), 0.0f);
  // With the two frames before, this passes the end of the rise, so Run must turn the agent on at
  // once.
  test.RunFrames(kAppearFrames);
  enemy->Run();
  EXPECT_TRUE(Agent(*enemy).enabled());
  // 0.5 * 1.5 / 10 = 0.075, the same rule as for the normal kind.
  EXPECT_FLOAT_EQ(anim.speed(), 0.5f * 1.5f / 10.0f);
}

// Unlike the extra large kind, the animator stays off through the whole rise and is turned on by
// Run.
TEST_F(EnemyAppearTest, OtherKindsStandFrozenUntilTheyRun) {
  Enemy* enemy = Spawn("EnemyLarge", {0.0f, 0.0f, 8.0f});
  EXPECT_FALSE(Anim(*enemy).enabled());
  enemy->Show(true);
  test.RunFrames(kAppearFrames);
  EXPECT_FALSE(Anim(*enemy).enabled());
  enemy->Run();
  EXPECT_TRUE(Anim(*enemy).enabled());
  // 0.8 * 1.5 / 2 = 0.6.
  EXPECT_FLOAT_EQ(Anim(*enemy).speed(), 0.8f * 1.5f / 2.0f);
}

// A layout that unhooks an enemy's parts gets one message per missing part; the enemy still rises,
// runs, shrinks, shrugs off a knock-back and dies without them.
TEST_F(EnemyAppearTest, AnEnemyWithoutItsPartsIsReportedAndStillPlaysItsPart) {
  // A null in the overrides takes the place of the prefab's own reference.
  const nlohmann::json unhooked = {{"_agent", nullptr}, {"_rigidbody", nullptr}, {"_collider", nullptr},
                                   {"_animator", nullptr}, {"_axis", nullptr}};
  Enemy* enemy = Spawn("EnemyLarge", {0.0f, 0.0f, 5.0f}, unhooked);
  ASSERT_NE(enemy, nullptr);
  ASSERT_EQ(test.errors().size(), 5u);
  for (const char* field : {"_agent", "_rigidbody", "_collider", "_animator", "_axis"}) {
    bool named = false;
    // Searches every message for the field's name, so the order of the reports does not matter.
    for (const std::string& error : test.errors()) named = named || error.find(field) != std::string::npos;
    EXPECT_TRUE(named) << field;
  }
  // Recording starts before anything happens to the enemy, so the final check covers the whole
  // sequence and allows no event but the death.
  Record(*enemy);
  enemy->Run();
  test.RunFrames(kAppearFrames);
  EXPECT_EQ(enemy->CurrentState(), Enemy::State::Visible);
  // A large enemy otherwise reports 0.8; without an agent the speed reads 0.
  EXPECT_EQ(enemy->Speed(), 0.0f);
  enemy->ShrinkSize(0.12f);
  // The loss comes straight off the mass of 2 even with no body to carry it: 2 - 0.12 = 1.88.
  EXPECT_NEAR(enemy->Mass(), 1.88f, 1e-6f);
  enemy->StartRoutine(enemy->DoImpactShock({0.0f, 0.0f, 1.0f}, 450.0f, 1.0f));
  enemy->DisableNavigation();
  test.RunFrames(10);
  enemy->Die();
  EXPECT_EQ(events, (std::vector<Enemy::EventKind>{Enemy::EventKind::Dead}));
}

}  // namespace
