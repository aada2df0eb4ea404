/*
 * Damages the watch tower templates with shots, blasts or direct floor breaks, and reads the
 * outcome from debris, events and the objects left over. A test places a template, which also runs
 * its first frame, subscribes to events before the damage, and then advances simulated time past
 * the collapse or drop it is checking. Small towers lose four blocks over about 0.28 s and large
 * ones sink a floor at a time within 1.2 s, so the waits are tied to those durations. Objects
 * whose disappearance is checked are held in Ref, which tests false once its target is destroyed.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "PropScenario.h"
#include "enemies/DeadEnemyUnitRagdoll.h"
#include "enemies/Enemy.h"
#include "platform/physics/Collider.h"
#include "player/Bullet.h"
#include "props/Coin.h"
#include "props/Garbage.h"
#include "props/WatchTower.h"
#include "props/WatchTowerLarge.h"
#include "props/WatchTowerLink.h"

namespace {

using App::GameScene::Entities::Bullet;
using App::GameScene::Entities::Coin;
using App::GameScene::Entities::DeadEnemyUnitRagdoll;
using App::GameScene::Entities::Enemy;
using App::GameScene::Entities::Garbage;
using App::GameScene::Entities::WatchTower;
using App::GameScene::Entities::WatchTowerLarge;
using App::GameScene::Entities::WatchTowerLink;
using App::GameScene::Libs::BulletPower;

// The real tower templates on the test floor at z = 0, shot at from 4 units in front.
class WatchTowerTest : public PropScenario {
 protected:
  static std::vector<Garbage*> Debris() { return FindObjectsOfType<Garbage>(); }
};

// One row of a power table. Both suites share the type but not the threshold: Medium breaks the
// small tower and bounces off the large one.
struct ShotCase {
  BulletPower power;
  bool breaks;
};

class SmallTowerShotTest : public WatchTowerTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(SmallTowerShotTest, MediumOrStrongerBreaksItAndItsWatcherElseTheShotBounces) {
  GameObject* object = PlaceTemplate("WatchTower");
  ASSERT_NE(object, nullptr);
  const Ref<WatchTower> tower(object->GetComponent<WatchTower>());
  const Ref<Enemy> watcher(object->GetComponentInChildren<Enemy>());
  ASSERT_TRUE(tower && watcher);
  ASSERT_TRUE(watcher->IsAlive());
  int deaths = 0;
  // The comparison adds 0 or 1, so other event kinds leave the count alone and a repeated death
  // would show as 2.
  watcher->Event().Add([&deaths](Enemy*, Enemy::EventKind kind) { deaths += kind == Enemy::EventKind::Dead; });

  const Ref<Bullet> bullet = Shoot(GetParam().power);
  RunUntilHit(bullet);
  // Two frames let the hit take effect, yet are far shorter than the collapse, so the tower object
  // still exists and can be asked whether it is alive.
  test.RunFrames(2);
  if (!GetParam().breaks) {
    EXPECT_TRUE(tower && tower->IsAlive());
    EXPECT_TRUE(watcher->IsAlive());
    ASSERT_TRUE(bullet);
    EXPECT_LT(bullet->GetComponent<Rigidbody>()->velocity().z, 0.0f) << "the shot bounces back";
    // A second is well past the 0.28 s a collapse takes, so a break that merely started late would
    // be noticed here.
    test.RunSeconds(1.0f);
    EXPECT_TRUE(tower);
    EXPECT_TRUE(Debris().empty());
    return;
  }
  EXPECT_FALSE(tower->IsAlive());
  EXPECT_EQ(deaths, 1);
  ASSERT_TRUE(bullet);
  EXPECT_GT(bullet->GetComponent<Rigidbody>()->velocity().z, 0.0f) << "a breaking shot flies on";
  // The fourth block goes at about 0.28 s, so half a second covers the whole collapse. The death
  // count is then read again, because the end of the tower must not report the watcher twice.
  test.RunSeconds(0.5f);
  EXPECT_FALSE(tower) << "the tower is gone once its blocks are";
  EXPECT_EQ(deaths, 1);
}

// Low and Medium sit on either side of the threshold; Minimum and Maximum check the ends of the
// scale.
INSTANTIATE_TEST_SUITE_P(Powers, SmallTowerShotTest,
                         ::testing::Values(ShotCase{BulletPower::Minimum, false}, ShotCase{BulletPower::Low, false},
                                           ShotCase{BulletPower::Medium, true}, ShotCase{BulletPower::Maximum, true}));

// Four blocks go 0.07 s apart, each debris living a second longer and pushed half as hard.
TEST_F(WatchTowerTest, SmallTowerSwapsBlocksInOrderWithLongerGentlerDebris) {
  GameObject* object = PlaceTemplate("WatchTower");
  ASSERT_NE(object, nullptr);
  const Ref<WatchTower> tower(object->GetComponent<WatchTower>());
  std::vector<Ref<GameObject>> blocks;  // they go with the tower after the last swap
  for (int i = 0; i < 4; ++i) blocks.emplace_back(&object->transform().Find("Block" + std::to_string(i))->gameObject());
  std::vector<float> finalForces;
  tower->OnDestroyEvent().AddListener([&finalForces](float force) { finalForces.push_back(force); });

  const Ref<Bullet> bullet = Shoot(BulletPower::Medium);
  // The clock starts on the first frame that sees the tower dead, so the swap times below are
  // measured from there, to within a frame.
  test.RunUntil([&] { return !tower->IsAlive(); }, 1.0f);
  const float hitAt = Time::time();
  // A negative time marks a block not yet swapped, so each block is recorded once.
  std::vector<float> swappedAt(4, -1.0f);
  std::vector<std::pair<float, float>> debris;  // life and force as thrown
  while (Time::time() - hitAt < 0.5f) {
    test.RunFrames(1);
    for (size_t i = 0; i < blocks.size(); ++i) {
      // The last block may already be destroyed along with the tower when it is looked at, so a
      // missing block counts as swapped and is tested for before activeSelf is called.
      if (swappedAt[i] < 0.0f && (!blocks[i] || !blocks[i]->activeSelf())) {
        swappedAt[i] = Time::time() - hitAt;
        // This takes the last piece found as the one just thrown. It relies on the newest debris
        // coming last in the search and on blocks going in different frames, since debris is later
        // matched to blocks by index.
        const std::vector<Garbage*> pieces = Debris();
        ASSERT_FALSE(pieces.empty());
        debris.emplace_back(pieces.back()->RestOfLifeTime(), pieces.back()->MaxForce());
      }
    }
  }
  for (size_t i = 0; i < 4; ++i) {
    // Expected for blocks 0 to 3: swaps at 0.07, 0.14, 0.21 and 0.28 s, lives of 1, 2, 3 and 4 s,
    // forces of 50, 25, 12.5 and 6.25. The time tolerances absorb the frame step.
    EXPECT_NEAR(swappedAt[i], 0.07f * static_cast<float>(i + 1), 0.026f) << "block " << i;
    EXPECT_NEAR(debris[i].first, static_cast<float>(i + 1), 0.03f) << "block " << i;
    EXPECT_FLOAT_EQ(debris[i].second, 50.0f / static_cast<float>(1 << i)) << "block " << i;
  }
  // The event carries one more halving after the last block's 6.25. These values are exact in
  // binary, so comparing floats for equality works.
  EXPECT_EQ(finalForces, std::vector<float>{3.125f});
  EXPECT_FALSE(tower);
  // The first debris is gone after its second, the last one lives on.
  test.RunSeconds(1.0f);
  // About 1.5 s have passed since the hit. The first piece ended near 0.07 + 1 = 1.07 s, while the
  // second lasts until about 0.14 + 2 = 2.14 s, so three remain.
  EXPECT_EQ(Debris().size(), 3u);
}

TEST_F(WatchTowerTest, SmallTowerBlastBreaksEverythingAtOnceAndOnlyOnce) {
  GameObject* object = PlaceTemplate("WatchTower");
  ASSERT_NE(object, nullptr);
  const Ref<WatchTower> tower(object->GetComponent<WatchTower>());
  std::vector<float> finalForces;
  tower->OnDestroyEvent().AddListener([&finalForces](float force) { finalForces.push_back(force); });
  // No frame runs between the two calls, so the second reaches a tower that has already broken.
  // Repeating the break would give eight pieces and two final forces instead of four and one.
  tower->AddForce(1.0f, glm::vec3(0.0f), 5.0f, 1.0f);
  tower->AddForce(1.0f, glm::vec3(0.0f), 5.0f, 1.0f);
  const std::vector<Garbage*> pieces = Debris();
  ASSERT_EQ(pieces.size(), 4u);
  // Unlike a shot's collapse, a blast does not halve the force from block to block: each piece and
  // the final event get the same 300.
  for (const Garbage* piece : pieces) EXPECT_FLOAT_EQ(piece->MaxForce(), 300.0f);
  EXPECT_EQ(finalForces, std::vector<float>{300.0f});
  test.RunFrames(1);
  EXPECT_FALSE(tower);
}

// A watcher killed before its tower breaks leaves one body and one death: the break makes no
// second ragdoll and reports nothing more.
TEST_F(WatchTowerTest, AWatcherAlreadyDeadGetsNoRagdollAndNoSecondDeathWhenTheTowerBreaks) {
  GameObject* object = PlaceTemplate("WatchTower");
  ASSERT_NE(object, nullptr);
  const Ref<WatchTower> tower(object->GetComponent<WatchTower>());
  Enemy* watcher = object->GetComponentInChildren<Enemy>();
  ASSERT_NE(watcher, nullptr);
  int deaths = 0;
  watcher->Event().Add([&deaths](Enemy*, Enemy::EventKind kind) { deaths += kind == Enemy::EventKind::Dead; });
  // The listener is already attached, so the single death expected at the end is this one and
  // anything the break reported would make it 2.
  watcher->Die();
  test.RunFrames(1);
  ASSERT_EQ(FindObjectsOfType<DeadEnemyUnitRagdoll>().size(), 1u);
  const Ref<Bullet> bullet = Shoot(BulletPower::Medium);
  ASSERT_TRUE(test.RunUntil([&] { return !tower || !tower->IsAlive(); }, 1.0f));
  test.RunFrames(2);
  EXPECT_EQ(FindObjectsOfType<DeadEnemyUnitRagdoll>().size(), 1u);
  EXPECT_EQ(deaths, 1);
}

class LargeTowerShotTest : public WatchTowerTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(LargeTowerShotTest, HighOrStrongerBreaksExactlyOneFloorElseTheShotBounces) {
  GameObject* object = PlaceTemplate("WatchTowerLarge");
  ASSERT_NE(object, nullptr);
  const Ref<GameObject> floor1(&object->transform().Find("Floor1")->gameObject());
  const Ref<Bullet> bullet = Shoot(GetParam().power);
  RunUntilHit(bullet);
  // The wait covers the whole drop, so a second floor breaking late would be caught by the checks
  // on Floor2 and Floor3, even at Maximum power.
  test.RunSeconds(1.2f);
  EXPECT_EQ(!floor1, GetParam().breaks);
  EXPECT_TRUE(object->transform().Find("Floor2") && object->transform().Find("Floor3"));
  EXPECT_TRUE(object->GetComponent<WatchTowerLarge>()->IsAlive());
  if (!GetParam().breaks) {
    EXPECT_TRUE(Debris().empty());
  }
}

// Medium is the boundary from below here, although it is enough to break a small tower.
INSTANTIATE_TEST_SUITE_P(Powers, LargeTowerShotTest,
                         ::testing::Values(ShotCase{BulletPower::Medium, false}, ShotCase{BulletPower::High, true},
                                           ShotCase{BulletPower::Maximum, true}));

// Three strong hits: each lowers what stands on it by one floor height; the last releases the
// watchers, which start to walk, and leaves the coins on the ground.
TEST_F(WatchTowerTest, ThreeFloorTowerSinksFloorByFloorThenReleasesItsWatchers) {
  GameObject* object = PlaceTemplate("WatchTowerLarge");
  ASSERT_NE(object, nullptr);
  const Ref<WatchTowerLarge> tower(object->GetComponent<WatchTowerLarge>());
  const std::vector<Enemy*> watchers = object->GetComponentsInChildren<Enemy>();
  const std::vector<Coin*> coins = object->GetComponentsInChildren<Coin>();
  ASSERT_EQ(watchers.size(), 2u);
  ASSERT_EQ(coins.size(), 3u);
  // One height serves for watchers and coins alike, so the template has to stand them at the same
  // level.
  const float top = watchers[0]->transform().position().y;

  for (int hit = 1; hit <= 3; ++hit) {
    SCOPED_TRACE("hit " + std::to_string(hit));
    // All arguments are zero: a call breaks one floor whatever its force or radius.
    tower->AddForce(0.0f, glm::vec3(0.0f), 0.0f, 0.0f);
    // At 0.4 s the drop is still under way and the coins' colliders are off; 0.8 s later it has
    // ended and they must be back on.
    test.RunSeconds(0.4f);
    for (const Coin* coin : coins) {
      EXPECT_FALSE(coin->GetComponent<Collider>()->enabled()) << "a dropping coin cannot be swallowed";
    }
    test.RunSeconds(0.8f);
    // A floor is 3 units high, so the three hits end at 3, 6 and 9 units below the start.
    const float expected = top - 3.0f * static_cast<float>(hit);
    for (const Enemy* watcher : watchers) {
      EXPECT_NEAR(watcher->transform().position().y, expected, 1e-3f);
      EXPECT_TRUE(watcher->IsAlive());
      EXPECT_EQ(watcher->Mode(), hit < 3 ? Enemy::ActionMode::Stay : Enemy::ActionMode::Movable);
    }
    for (const Coin* coin : coins) {
      EXPECT_NEAR(coin->transform().position().y, expected, 1e-3f);
      EXPECT_TRUE(coin->GetComponent<Collider>()->enabled());
    }
    // The third hit removes the tower itself. The watchers and coins are still read through plain
    // pointers, which works because they outlive it.
    EXPECT_EQ(static_cast<bool>(tower), hit < 3);
  }
  EXPECT_EQ(FindObjectsOfType<Enemy>().size(), 2u) << "the watchers outlive their tower";
}

// The last floor's break releases the watchers when their drop ends: one destroyed and one
// killed meanwhile are left alone, neither walks nor reports a change of mode. (Each drop plays
// on its watcher and stops with it; the release checks the watcher once more.)
TEST_F(WatchTowerTest, AReleasedWatcherThatIsGoneOrDeadWhenItsDropEndsIsLeftAlone) {
  GameObject* object = PlaceTemplate("WatchTowerLarge");
  ASSERT_NE(object, nullptr);
  const Ref<WatchTowerLarge> tower(object->GetComponent<WatchTowerLarge>());
  const std::vector<Enemy*> watchers = object->GetComponentsInChildren<Enemy>();
  ASSERT_EQ(watchers.size(), 2u);
  const Ref<Enemy> gone(watchers[0]);
  Enemy* dead = watchers[1];
  int modeChanges = 0;
  dead->Event().Add([&modeChanges](Enemy*, Enemy::EventKind kind) {
    modeChanges += kind == Enemy::EventKind::ChangeModeToMove;
  });
  for (int hit = 1; hit <= 2; ++hit) {
    tower->DestroyLowestFloor();
    test.RunSeconds(1.2f);
  }
  tower->DestroyLowestFloor();  // the last floor: the drop ends in a release
  // This lands in the middle of the drop, before the release. One watcher is then destroyed
  // outright, while the other is dead but still there to have its mode read.
  test.RunSeconds(0.3f);
  Destroy(&gone->gameObject());
  dead->RemoveSelf();
  test.RunSeconds(1.2f);
  EXPECT_FALSE(gone);
  EXPECT_FALSE(tower);
  EXPECT_EQ(dead->Mode(), Enemy::ActionMode::Stay);
  EXPECT_EQ(modeChanges, 0);
}

// Hits closer together than a drop add up exactly: no floor ends between heights.
TEST_F(WatchTowerTest, QuickSecondHitLowersByExactlyTwoFloors) {
  GameObject* object = PlaceTemplate("WatchTowerLarge");
  const Ref<WatchTowerLarge> tower(object->GetComponent<WatchTowerLarge>());
  Transform& floor3 = object->transform().Find("Floor3")->gameObject().transform();
  const float start = floor3.position().y;
  tower->DestroyLowestFloor();
  // The first drop is still running at 0.3 s. If the second were measured from the height reached
  // by then, rather than from where the first was to end, the floor would stop short of 6 units.
  test.RunSeconds(0.3f);
  tower->DestroyLowestFloor();
  test.RunSeconds(1.2f);
  EXPECT_NEAR(floor3.position().y, start - 6.0f, 1e-3f);
}

// Either tower's fall shatters the link, once, with that tower's last force.
TEST_F(WatchTowerTest, LinkShattersOnceWithTheFirstTowersFinalForce) {
  GameObject* object = PlaceTemplate("WatchTowerLink");
  ASSERT_NE(object, nullptr);
  const Ref<WatchTowerLink> link(object->GetComponentInChildren<WatchTowerLink>());
  auto* towerA = object->transform().Find("TowerA")->gameObject().GetComponent<WatchTower>();
  const Ref<WatchTower> towerB(object->transform().Find("TowerB")->gameObject().GetComponent<WatchTower>());
  ASSERT_TRUE(link && towerA && towerB);
  // The position is copied now because the link is gone by the time its debris is looked for.
  const glm::vec3 beam = link->transform().position();
  // Beam shards are told from the towers' own debris by place: a piece counts when it lies within
  // 0.01 of where the link stood.
  const auto beamDebris = [&beam] {
    std::vector<const Garbage*> found;
    for (const Garbage* piece : Debris()) {
      if (glm::length(piece->transform().position() - beam) < 0.01f) found.push_back(piece);
    }
    return found;
  };

  // The sideways offset sends the shot into TowerA and leaves TowerB standing for the second half
  // of the test.
  const Ref<Bullet> bullet = Shoot(BulletPower::Medium, -2.5f);
  test.RunSeconds(0.6f);
  ASSERT_FALSE(link);
  std::vector<const Garbage*> shards = beamDebris();
  ASSERT_EQ(shards.size(), 1u);
  // This is the final force of a Medium shot's collapse, 50 halved four times, passed on by the
  // falling tower.
  EXPECT_FLOAT_EQ(shards[0]->MaxForce(), 3.125f);
  EXPECT_TRUE(towerB && towerB->IsAlive());

  // TowerB now falls with the link already gone. A second shattering would leave two shards at the
  // beam's place.
  towerB->AddForce(0.0f, glm::vec3(0.0f), 0.0f, 0.0f);
  test.RunFrames(1);
  EXPECT_EQ(beamDebris().size(), 1u);
}

}  // namespace
