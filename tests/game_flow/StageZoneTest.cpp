/*
 * Follows a stage's zones on the real game scene: enemies are shown or hidden by group, a zone is
 * clear at its last death, and its clearing wakes the next one. Tests load a stage, attach a
 * listener to the zone of interest, cause deaths or activate a trigger or group, then compare
 * events and game times. They never touch to start, so all of this runs while the stage is still
 * waiting. The crowd tests instead measure how showing and hiding scale, and how a stop signal
 * interrupts them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <csignal>

#include "GameSceneFixture.h"
#include "platform/core/Objects.h"
#include "platform/core/Runtime.h"
#include "platform/core/StopSignals.h"
#include "services/ChildProcess.h"
#include "enemies/Enemy.h"
#include "game_common/GlobalVar.h"
#include "platform/core/Time.h"
#include "stage/EnemyActivator.h"
#include "stage/EnemyGroup.h"
#include "stage/StageZone.h"

namespace {

using App::GameScene::Entities::Enemy;
using App::GameScene::Libs::GlobalVar;
using App::GameScene::Libs::StageEventKind;
using App::GameScene::Libs::StageZones::EnemyActivator;
using App::GameScene::Libs::StageZones::EnemyGroup;
using App::GameScene::Libs::StageZones::StageZone;
using App::GameScene::Libs::StageZones::ZoneEventKind;

// Loads stages with all their enemies alive and records what a watched zone raises.
class StageZoneTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { GameSceneFixture::RegisterTypes(); }
  // No list at all, as opposed to an empty one, so that the enemies are there to be killed.
  void SetUp() override { GlobalVar::LivingEnemies.reset(); }

  StageZone& Zone(const std::string& name) const {
    // Nothing is checked on the way: the stage must be loaded and the name must exist in it.
    return *game.stage()->transform().Find("Zones/" + name)->gameObject().GetComponent<StageZone>();
  }
  // Records the zone's events with the game time they came at.
  void Watch(StageZone& zone) {
    zone.Event().AddListener([this](StageZone*, ZoneEventKind kind) { events.push_back({kind, Time::time()}); });
  }
  static void Kill(const StageZone& zone) {
    // Dereferences every entry, so call it only while none of the zone's enemies has been
    // destroyed.
    for (const Ref<Enemy>& enemy : zone.Enemies()) enemy->RemoveSelf();
  }
  static bool AllShown(const StageZone& zone) {
    // A zone without enemies counts as shown.
    for (const Ref<Enemy>& enemy : zone.Enemies()) {
      if (!enemy->IsVisible()) return false;
    }
    return true;
  }
  static bool AnyGroupActive(const StageZone& zone) {
    for (const Ref<EnemyGroup>& group : zone.EnemyGroups()) {
      if (group->IsActive()) return true;
    }
    return false;
  }
  // Game time of the first frame after which `condition` holds; -1 if not within `seconds`.
  float TimeWhen(const std::function<bool()>& condition, float seconds) {
    return game.test.RunUntil(condition, seconds) ? Time::time() : -1.0f;
  }

  struct Seen {
    ZoneEventKind kind;
    float at;
  };
  // Declared before the game and so destroyed after it: an event raised while the game is torn
  // down still finds the list its listener writes to.
  std::vector<Seen> events;
  mutable GameSceneFixture game;
};

// Hiding a crowd costs each enemy the same however large the crowd is: its Show stops only that
// enemy's routines, not every routine on the scheduler.
TEST_F(StageZoneTest, EachShowStopsOnlyItsOwnEnemysRoutinesHoweverLargeTheCrowd) {
  ASSERT_TRUE(game.Play(1));
  const Enemy& model = *Zone("Zone1").Enemies()[0];
  const auto visitsPerShow = [&](int count) {
    EnemyGroup& group = game.Crowd(model, count);
    const uint64_t before = Runtime::Current().routines().statesVisited();
    group.Show(false);
    // Read before the crowd is destroyed, so the cost of the teardown stays out of the count.
    const uint64_t visits = Runtime::Current().routines().statesVisited() - before;
    Destroy(&group.gameObject());
    // Lets the destruction finish, so that the crowd of 20 leaves no routines behind to be counted
    // with the 400.
    game.test.RunFrames(1);
    return static_cast<double>(visits) / count;
  };
  const double few = visitsPerShow(20), many = visitsPerShow(400);
  EXPECT_GE(few, 1.0) << "each Show stops its enemy's routine";
  // If 20 enemies cost one visit per Show, 400 may cost at most two each, 800 in all. A search
  // through every routine would make the average grow with the crowd.
  EXPECT_LE(many, few + 1.0) << "stopping routines grew with the crowd: " << few << " states looked at per Show for 20, "
                             << many << " for 400";
}

// Counts the enemies that come into view, the progress of a waking crowd; raises SIGTERM as the
// `signalAt`-th does.
class ShowCounter final : public Behaviour {
 public:
  static inline int shown = 0;
  // At 0 no signal is raised, since the count is already 1 when first compared.
  static inline int signalAt = 0;
  void OnEnable() override {
    // raise returns only after the handler has run, so the signal is already noted when the waking
    // moves on to the next enemy.
    if (++shown == signalAt) std::raise(SIGTERM);
  }
};

// SIGTERM while a crowd wakes: the waking stops at the next enemy, so the run can end with its
// final save instead of finishing a start-up that may take minutes.
TEST_F(StageZoneTest, AStopSignalEndsTheWakingOfACrowdMidway) {
  if (HandedToFreshProcess()) return;  // alone in a fresh process: the signal stays received
  StopSignals::Install();
  ASSERT_TRUE(game.Play(1));
  EnemyGroup& group = game.Crowd(*Zone("Zone1").Enemies()[0], 300);
  group.Show(false);
  // The crowd is hidden, so the search has to include inactive objects. The counters are attached
  // while signalAt is still 0, and the count is set to zero afterwards, so only the waking below
  // is measured.
  for (Enemy* enemy : group.gameObject().GetComponentsInChildren<Enemy>(true)) enemy->gameObject().AddComponent<ShowCounter>();
  ShowCounter::shown = 0;
  ShowCounter::signalAt = 100;
  group.Show(true);
  EXPECT_TRUE(StopSignals::Received());
  EXPECT_EQ(ShowCounter::shown, 100) << "the crowd went on waking after the signal";
}

TEST_F(StageZoneTest, AZoneThatRunsOnActivationShowsItsEnemiesAfterAPauseAndRunsThemHalfASecondLater) {
  ASSERT_TRUE(game.Play(1));
  StageZone& first = Zone("Zone1");
  StageZone& second = Zone("Zone2");
  EXPECT_TRUE(AllShown(first));
  EXPECT_FALSE(AllShown(second)) << "not active by default";
  Watch(second);
  const float clearedAt = Time::time();
  Kill(first);
  EXPECT_TRUE(first.IsClear());
  const float shownAt = TimeWhen([&] { return AllShown(second); }, 1.0f);
  // A timeout gives -1 for shownAt, which also fails this check.
  EXPECT_NEAR(shownAt - clearedAt, 0.3f, 0.03f);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, ZoneEventKind::OnStart);
  EXPECT_NEAR(events[0].at, shownAt, 1e-4f) << "the start is raised when the enemies are shown";
  const float runAt = TimeWhen([&] { return AnyGroupActive(second); }, 1.0f);
  EXPECT_NEAR(runAt - shownAt, 0.5f, 0.03f);
  // Still pending, because play has not begun and nothing has taken the event.
  EXPECT_EQ(game.stage()->EventKind(), StageEventKind::ClearStageZone);
}

TEST_F(StageZoneTest, AZoneWithoutRunOnActivationWaitsForItsTriggerWhichWorksOnce) {
  ASSERT_TRUE(game.Play(2));
  StageZone& second = Zone("Zone2");
  Watch(second);
  Kill(Zone("Zone1"));
  ASSERT_GE(TimeWhen([&] { return AllShown(second); }, 1.0f), 0.0f);
  // Well past the half second after which a zone that runs on activation would have started.
  game.test.RunSeconds(2.0f);
  EXPECT_FALSE(AnyGroupActive(second)) << "shown, standing until the runner crosses a trigger";
  EXPECT_TRUE(events.empty());
  auto* trigger = game.stage()->transform().Find("Zones/Zone2/Activation1")->gameObject().GetComponent<EnemyActivator>();
  trigger->Activate();
  EXPECT_FALSE(trigger->gameObject().activeSelf());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, ZoneEventKind::OnStart);
  const auto& groups = second.EnemyGroups();
  EXPECT_TRUE(groups[0]->IsActive());
  EXPECT_FALSE(groups[1]->IsActive()) << "each trigger starts its own group";
  // Called directly, so it arrives although the trigger's object is now inactive; the event count
  // must stay at 1.
  trigger->Activate();
  EXPECT_EQ(events.size(), 1u) << "a second activation does nothing";
}

TEST_F(StageZoneTest, TheCountersFollowTheKindAndModeAndTheZoneClearsAtTheLastDeath) {
  ASSERT_TRUE(game.Play(9999));  // five standing figures, one of each kind
  StageZone& zone = Zone("Zone1");
  EXPECT_EQ(zone.NumNormalEnemies(), 0);
  EXPECT_EQ(zone.NumSpecialEnemies(), 5);
  const auto& enemies = zone.Enemies();
  enemies[0]->ChangeMode(Enemy::ActionMode::Movable);  // a normal figure starts to walk
  EXPECT_EQ(zone.NumNormalEnemies(), 1);
  EXPECT_EQ(zone.NumSpecialEnemies(), 4);
  enemies[1]->ChangeMode(Enemy::ActionMode::Movable);  // a large one stays special
  EXPECT_EQ(zone.NumNormalEnemies(), 1);
  EXPECT_EQ(zone.NumSpecialEnemies(), 4);
  Watch(zone);
  // Stops one short of the end: with five enemies it removes 0 to 3 and leaves the last to decide
  // whether the zone is clear.
  for (size_t i = 0; i + 1 < enemies.size(); ++i) enemies[i]->RemoveSelf();
  EXPECT_FALSE(zone.IsClear());
  enemies.back()->RemoveSelf();
  EXPECT_TRUE(zone.IsClear());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, ZoneEventKind::OnDeactivate);
  EXPECT_TRUE(game.stage()->DidClearAllZone());
  // Zones are numbered from 0, and the only zone is still the latest one after it has been
  // cleared.
  EXPECT_EQ(game.stage()->GetLatestActiveZoneNumber(), 0);
}

TEST_F(StageZoneTest, AnEnemyThatDiedBeforeItsGroupStartedIsNotRun) {
  ASSERT_TRUE(game.Play(1));
  StageZone& zone = Zone("Zone1");
  const Ref<Enemy> dead = zone.Enemies()[0];
  dead->RemoveSelf();
  // Started by hand after the death; the two seconds that follow leave time for a delayed run to
  // reach the dead enemy.
  zone.EnemyGroups()[0]->Activate();
  game.test.RunSeconds(2.0f);
  EXPECT_FALSE(dead->IsAlive());
  EXPECT_FALSE(dead->gameObject().activeSelf()) << "not raised again by Run";
  // The neighbour is still in view, so the death took one enemy away and not its group.
  EXPECT_TRUE(zone.Enemies()[1]->IsVisible());
}

}  // namespace
