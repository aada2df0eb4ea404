/*
 * Checks what an enemy leaves behind when it dies: the Dead event, a ragdoll or a swallowed body,
 * and how a ragdoll is thrown. Most tests spawn a risen enemy, let Record collect its events, end
 * its life in some way, then count the bodies found in the scene. Those counts span the whole
 * scene, so a test that loops over cases and counts bodies has to outwait the bodies of one case
 * before starting the next. The last two tests push a ragdoll directly and compare its velocity
 * after one frame with force x step / mass.
 */
#include <functional>
#include <string>

#include <glm/geometric.hpp>

#include "CountingAspirator.h"
#include "EnemyScenario.h"
#include "enemies/DeadEnemyUnitAspirated.h"
#include "enemies/DeadEnemyUnitRagdoll.h"
#include "enemies/EnemyBullet.h"
#include "game_common/ConstValue.h"
#include "platform/core/Objects.h"

namespace {

using App::GameScene::Entities::DeadEnemyUnitAspirated;
using App::GameScene::Entities::DeadEnemyUnitRagdoll;
using App::GameScene::Entities::EnemyBullet;
using App::Libs::ConstValue;

class EnemyDeathTest : public EnemyScenario {
 protected:
  static constexpr float kStep = 0.02f;  // the physics step a force is spread over

  static std::vector<DeadEnemyUnitRagdoll*> Ragdolls() { return FindObjectsOfType<DeadEnemyUnitRagdoll>(); }
  static size_t SwallowedBodies() { return FindObjectsOfType<DeadEnemyUnitAspirated>().size(); }
};

// Off the course and let go, the enemy drops below the death height at the next update after it.
TEST_F(EnemyDeathTest, FallingBelowTheDeathHeightDiesOnceAndLeavesARagdoll) {
  // The floor is 10 wide and centred on x = 0, so x = 20 has no ground under it. The enemy hangs
  // there until DisableNavigation makes its body non-kinematic and gravity takes over.
  Enemy* enemy = SpawnVisible("EnemyLarge", {20.0f, 0.0f, 0.0f});
  Record(*enemy);
  enemy->DisableNavigation();
  EXPECT_FALSE(Body(*enemy).isKinematic());
  float lastHeight = 0.0f;
  ASSERT_TRUE(test.RunUntil([&] {
    // Sampled only while the enemy lives, so it ends as the last height seen before death. With
    // the final position it brackets the threshold: the sample is not below it, the place of death
    // is.
    if (enemy->IsAlive()) lastHeight = enemy->transform().position().y;
    return !enemy->IsAlive();
  }, 3.0f));
  EXPECT_LT(enemy->transform().position().y, ConstValue::DeathThresholdHeight);
  EXPECT_GE(lastHeight, ConstValue::DeathThresholdHeight) << "it died at the first update below";
  EXPECT_EQ(events, (std::vector<Enemy::EventKind>{Enemy::EventKind::Dead}));
  EXPECT_FALSE(enemy->gameObject().activeSelf());
  EXPECT_EQ(enemy->CurrentState(), Enemy::State::Hidden);

  const std::vector<DeadEnemyUnitRagdoll*> ragdolls = Ragdolls();
  ASSERT_EQ(ragdolls.size(), 1u);
  const DeadEnemyUnitRagdoll& ragdoll = *ragdolls[0];
  EXPECT_EQ(ragdoll.name(), "DeadEnemy_RagdollLarge");
  // The body is a sibling of the enemy, not its child: the enemy's own object is inactive by now.
  EXPECT_EQ(ragdoll.transform().parent(), enemy->transform().parent());
  EXPECT_EQ(ragdoll.transform().localScale(), glm::vec3(2.0f));
  EXPECT_LT(glm::distance(ragdoll.transform().position(), enemy->transform().position()), 0.5f);
  test.RunFrames(20);
  EXPECT_EQ(events.size(), 1u) << "nothing more is raised once dead";
  EXPECT_EQ(Ragdolls().size(), 1u);
}

TEST_F(EnemyDeathTest, EveryKindLeavesItsOwnRagdollAtItsBodySizeForTwoSeconds) {
  struct Case {
    const char* enemy;
    const char* ragdoll;
    float scale;
  };
  const Case cases[] = {{"EnemyNormal", "DeadEnemy_Ragdoll", 1.0f},
                        {"EnemyLarge", "DeadEnemy_RagdollLarge", 2.0f},
                        {"EnemyFast", "DeadEnemy_RagdollFast", 1.0f},
                        {"EnemyExtraLarge", "DeadEnemy_RagdollExtraLarge", 10.0f},
                        {"EnemyShooter", "DeadEnemy_RagdollShooter", 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enemy);
    Enemy* enemy = SpawnVisible(c.enemy, {0.0f, 0.0f, 10.0f});
    enemy->transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    // Held in a Ref because the object is destroyed during the test; the Ref then tests false,
    // which the last check relies on.
    Ref<DeadEnemyUnitRagdoll> ragdoll = enemy->CreateRagdoll();
    ASSERT_TRUE(ragdoll);
    EXPECT_EQ(ragdoll->name(), c.ragdoll);
    EXPECT_EQ(ragdoll->transform().localScale(), Axis(*enemy).localScale());
    EXPECT_EQ(ragdoll->transform().localScale(), glm::vec3(c.scale));
    EXPECT_EQ(ragdoll->transform().position(), enemy->transform().position());
    // A quaternion and its negation are the same rotation, so the dot product may be 1 or -1;
    // hence the absolute value.
    EXPECT_NEAR(glm::abs(glm::dot(ragdoll->transform().rotation(), enemy->transform().rotation())), 1.0f, 1e-6f);
    EXPECT_EQ(ragdoll->gameObject().layer(), LayerMask::NameToLayer("DeadUnit"));
    enemy->RemoveSelf();
    EXPECT_EQ(enemy->CreateRagdoll(), nullptr) << "a dead enemy leaves nothing more";
    // The two waits bracket the lifetime: still there at 1.9 s, gone by 2.1 s.
    test.RunSeconds(1.9f);
    EXPECT_TRUE(ragdoll);
    test.RunSeconds(0.2f);
    EXPECT_FALSE(ragdoll) << "gone after 2 s";
  }
  // The message is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(test.errors().empty()) << test.errors().front();
}

// RemoveSelf raises Dead without leaving a body, so the ragdoll count must stay at zero even when
// Die or an update follows.
TEST_F(EnemyDeathTest, RemovingTwiceOrDyingAfterwardsRaisesDeadOnce) {
  Enemy* enemy = SpawnVisible("EnemyNormal", {0.0f, 0.0f, 5.0f});
  Record(*enemy);
  enemy->RemoveSelf();
  enemy->RemoveSelf();
  enemy->Die();
  enemy->UncheckAliveFlag();
  EXPECT_EQ(events, (std::vector<Enemy::EventKind>{Enemy::EventKind::Dead}));
  EXPECT_FALSE(enemy->IsAlive());
  EXPECT_FALSE(enemy->IsVisible());
  EXPECT_TRUE(Ragdolls().empty());
  enemy->UpdateObject();
  EXPECT_TRUE(Ragdolls().empty());
}

// Whatever kills an enemy first, it reports Dead once and leaves one body at most; every way of
// dying tried on it afterwards does nothing.
TEST_F(EnemyDeathTest, EveryCauseOfDeathRaisesDeadOnce) {
  CountingAspirator aspirator;
  Transform& nozzle = GameObject::Create("Nozzle")->transform();
  nozzle.SetPosition({0.0f, 1.0f, -1.0f});
  PlayerUnit* player = SpawnPlayer({0.0f, 0.0f, -6.0f});
  Body(*player).SetIsKinematic(true);
  struct Case {
    const char* cause;
    glm::vec3 at;
    std::function<void(Enemy&)> kill;
    size_t ragdolls;
    size_t swallowed;
  };
  // The causes differ in timing: some kill within the call, while bullets and the fall need frames
  // to pass, so the loop waits for death instead of checking at once. Seven units is the smallest
  // shot that kills a Normal enemy; six only knock it back.
  const Case cases[] = {
      {"a strong bullet", {0.0f, 0.0f, 2.0f}, [&](Enemy&) { player->AddBagAmount(7); player->Shoot(); }, 1, 0},
      {"an enemy bullet", {0.0f, 0.0f, 2.0f},
       [&](Enemy&) {
         // The muzzle stands beyond the enemy at z = 6, so a bullet bound for the runner at z = -6
         // meets the enemy at z = 2 first.
         Transform& muzzle = GameObject::Create("Muzzle")->transform();
         muzzle.SetPositionAndRotation({0.0f, 1.0f, 6.0f}, Enemy::DefaultRotation);
         EnemyBullet::Create(muzzle, player->transform());
       },
       1, 0},
      {"a bomb", {0.0f, 0.0f, 2.0f},
       [](Enemy& e) { e.AddExplosion(e.transform().position() + glm::vec3(1.0f, 0.0f, 0.0f)); }, 1, 0},
      {"a fall", {20.0f, 0.0f, 2.0f}, [](Enemy& e) { e.DisableNavigation(); }, 1, 0},
      {"a swallow", {0.0f, 0.0f, 2.0f}, [&](Enemy& e) { e.StartVacuumEffect(aspirator, nozzle); }, 0, 1},
      {"its tower", {0.0f, 0.0f, 2.0f}, [](Enemy& e) { e.Die(); }, 1, 0},
      {"the survivor list", {0.0f, 0.0f, 2.0f}, [](Enemy& e) { e.RemoveSelf(); }, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cause);
    Enemy* enemy = SpawnVisible("EnemyNormal", c.at);
    Record(*enemy);
    c.kill(*enemy);
    ASSERT_TRUE(test.RunUntil([&] { return !enemy->IsAlive(); }, 3.0f));
    EXPECT_EQ(Ragdolls().size(), c.ragdolls);
    EXPECT_EQ(SwallowedBodies(), c.swallowed);
    enemy->DieByBullet({0.0f, 0.0f, 20.0f});
    enemy->AddExplosion(glm::vec3(0.0f));
    enemy->Die();
    enemy->StartVacuumEffect(aspirator, nozzle);
    enemy->RemoveSelf();
    enemy->UncheckAliveFlag();
    EXPECT_EQ(Ragdolls().size(), c.ragdolls);
    EXPECT_EQ(SwallowedBodies(), c.swallowed);
    test.RunSeconds(1.0f);
    // Read a second later so that a Dead raised late by one of the extra calls would show up too.
    EXPECT_EQ(events, (std::vector<Enemy::EventKind>{Enemy::EventKind::Dead}));
    test.RunSeconds(1.5f);  // the bodies are gone
    events.clear();
  }
  // One entry after seven cases: the swallow itself. The StartVacuumEffect calls made on enemies
  // already dead added nothing.
  EXPECT_EQ(aspirator.enemies.size(), 1u);
}

// A ragdoll left by a fall gets no force; one over a blast goes straight up, one beside it away
// and up. The ragdolls start in the air, so only the blast and gravity act on them.
TEST_F(EnemyDeathTest, ARagdollIsThrownAwayFromABlastAndLiftedByIt) {
  struct Case {
    const char* label;
    glm::vec3 origin;  // relative to the ragdoll
    bool blast;
  };
  const Case cases[] = {{"fall", {0.0f, 0.0f, 0.0f}, false},
                        {"under", {0.0f, 0.0f, 0.0f}, true},
                        {"left", {-5.0f, 0.0f, 0.0f}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Enemy* enemy = SpawnVisible("EnemyNormal", {0.0f, 5.0f, 10.0f});
    DeadEnemyUnitRagdoll* ragdoll = enemy->CreateRagdoll();
    enemy->RemoveSelf();
    ASSERT_NE(ragdoll, nullptr);
    const glm::vec3 start = ragdoll->transform().position();
    if (c.blast) ragdoll->AddExplosion(8300.0f, start + c.origin, 4.0f);
    test.RunFrames(1);
    const glm::vec3 v = Body(*ragdoll).velocity();
    // The expected direction runs from a point 5 below the blast to the ragdoll. For "left" that
    // is (5, 5, 0) normalized, about (0.71, 0.71, 0); for "under" it is straight up.
    const glm::vec3 away = c.blast ? glm::normalize(-c.origin + glm::vec3(0.0f, 5.0f, 0.0f)) : glm::vec3(0.0f);
    const float kick = 8300.0f * kStep / Body(*ragdoll).mass();
    EXPECT_NEAR(v.x, away.x * kick, 1e-3f);
    EXPECT_NEAR(v.z, 0.0f, 1e-3f);
    // Gravity may have acted for one or two steps in the frame, taking off up to 2 x 0.02 x 9.81 =
    // 0.39. That also makes the "fall" case slightly negative, as the sign check below expects.
    EXPECT_NEAR(v.y, away.y * kick, 2.0f * kStep * 9.81f + 1e-3f);
    EXPECT_EQ(v.y > 0.0f, c.blast);
    test.RunSeconds(2.0f);
  }
}

TEST_F(EnemyDeathTest, AnImpactThrowsTheRagdollAlongTheHitWithALittleNoise) {
  Enemy* enemy = SpawnVisible("EnemyNormal", {0.0f, 5.0f, 10.0f});
  DeadEnemyUnitRagdoll* ragdoll = enemy->CreateRagdoll();
  ASSERT_NE(ragdoll, nullptr);
  const float mass = Body(*ragdoll).mass();
  // No x component, so any sideways speed can come only from the noise.
  const glm::vec3 force(0.0f, 9500.0f, 6000.0f);
  ragdoll->AddImpact(force);
  test.RunFrames(1);
  // One step of the force (noise at most 100 per axis), and a step or two of gravity; a second
  // step in the frame also drags it once.
  const glm::vec3 v = Body(*ragdoll).velocity();
  const float noise = 100.0f * kStep / mass + 1e-3f;
  // The share of speed that drag removes in one step. It widens the y and z tolerances in
  // proportion to the kick; y also allows for gravity, which does not act along z.
  const float drag = Body(*ragdoll).drag() * kStep;
  const glm::vec3 kick = force * kStep / mass;
  EXPECT_NEAR(v.x, 0.0f, noise);
  EXPECT_NEAR(v.y, kick.y, noise + kick.y * drag + 2.0f * kStep * 9.81f);
  EXPECT_NEAR(v.z, kick.z, noise + kick.z * drag);
}

}  // namespace
