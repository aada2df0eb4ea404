/*
 * Checks how an enemy follows or faces the runner on a small navigable course. Tests spawn their
 * units through EnemyScenario, start the enemy with Run, advance frames and then read its
 * transform, agent and LatestDestination. A Movable enemy sends its agent to the runner, while a
 * Stay enemy only turns. Frames must run before results are read, because the zone host updates
 * enemies from its own Update.
 */
#include <vector>

#include <glm/geometric.hpp>

#include "EnemyScenario.h"

namespace {

class EnemyChaseTest : public EnemyScenario {};

TEST_F(EnemyChaseTest, AChasingEnemyWalksUpToThePlayer) {
  PlayerUnit* player = SpawnPlayer({1.0f, 0.0f, -3.0f});
  Enemy* enemy = Spawn("EnemyNormal", {-1.0f, 0.0f, 4.0f});
  enemy->Run();
  test.RunFrames(kAppearFrames);
  // Measured on the ground plane, so a height difference between the pivots cannot keep it above
  // 1. The two spawn 2 apart in x and 7 in z, about 7.3 in all.
  const auto gap = [&] { return glm::length(Flat(player->transform().position() - enemy->transform().position())); };
  const float start = gap();
  EXPECT_TRUE(test.RunUntil([&] { return gap() < 1.0f; }, 10.0f)) << "from " << start << " still " << gap();
  EXPECT_TRUE(Agent(*enemy).isOnNavMesh());
  EXPECT_LT(glm::distance(Agent(*enemy).destination(), player->transform().position()), 0.5f);
}

TEST_F(EnemyChaseTest, TheChaseDestinationIsRefreshedEveryFifthUpdate) {
  PlayerUnit* player = SpawnPlayer({0.0f, 0.0f, -8.0f});
  Enemy* enemy = Spawn("EnemyNormal", {0.0f, 0.0f, 8.0f});
  enemy->Run();
  test.RunFrames(kAppearFrames);
  ASSERT_TRUE(Agent(*enemy).enabled());
  std::vector<int> refreshes;
  glm::vec3 last = enemy->LatestDestination();
  for (int update = 0; update < 30; ++update) {
    // Moving the runner every frame gives each refresh a new value. With a still runner a refresh
    // would write the same point and the loop would skip it.
    player->transform().SetPosition(player->transform().position() + glm::vec3(0.1f, 0.0f, 0.0f));
    test.RunFrames(1);
    if (enemy->LatestDestination() == last) continue;
    last = enemy->LatestDestination();
    refreshes.push_back(update);
    EXPECT_EQ(last, player->transform().position());
    EXPECT_EQ(Agent(*enemy).destination(), last) << "the walking agent is sent there";
  }
  EXPECT_EQ(refreshes, (std::vector<int>{0, 5, 10, 15, 20, 25}));
}

// A Stay enemy turns about the vertical only, wherever the player is, and never walks.
TEST_F(EnemyChaseTest, AStayEnemyTurnsToFaceThePlayerEveryFrame) {
  PlayerUnit* player = SpawnPlayer({0.0f, 0.0f, -4.0f});
  Enemy* enemy = SpawnVisible("EnemyShooter", {0.0f, 0.0f, 4.0f}, {{"_mode", "Stay"}});
  enemy->Run();
  const glm::vec3 place = enemy->transform().position();
  // The third spot is 30 units up and would tilt the enemy if height counted. The first, seen from
  // (0, 0, 4), lies straight along +X.
  const glm::vec3 spots[] = {{4.0f, 0.0f, 4.0f}, {-3.0f, 0.0f, 7.0f}, {0.0f, 30.0f, -6.0f}, {2.0f, 0.0f, 1.0f}};
  for (const glm::vec3& spot : spots) {
    player->transform().SetPosition(spot);
    test.RunFrames(1);
    const glm::vec3 toPlayer = glm::normalize(Flat(player->transform().position() - place));
    EXPECT_NEAR(glm::dot(enemy->transform().forward(), toPlayer), 1.0f, 1e-4f) << spot.x << ", " << spot.z;
    EXPECT_NEAR(enemy->transform().forward().y, 0.0f, 1e-6f);
  }
  EXPECT_EQ(enemy->transform().position(), place);
  EXPECT_FALSE(Agent(*enemy).enabled());
  EXPECT_EQ(enemy->LatestDestination(), glm::vec3(0.0f));
}

TEST_F(EnemyChaseTest, WithoutAPlayerAVisibleEnemyStandsStill) {
  Enemy* stay = SpawnVisible("EnemyNormal", {2.0f, 0.0f, 4.0f}, {{"_mode", "Stay"}});
  Enemy* chaser = SpawnVisible("EnemyNormal", {-2.0f, 0.0f, 4.0f});
  stay->Run();
  chaser->Run();
  const glm::quat facing = stay->transform().rotation();
  // Twenty frames span four refresh intervals of five updates, enough for a wrongly chosen target
  // to show.
  test.RunFrames(20);
  EXPECT_EQ(stay->transform().rotation(), facing);
  EXPECT_EQ(chaser->LatestDestination(), glm::vec3(0.0f));
  EXPECT_TRUE(chaser->IsAlive());
}

TEST_F(EnemyChaseTest, ChangingModeStartsTheWalkOnceAndTellsTheZone) {
  PlayerUnit* player = SpawnPlayer({0.0f, 0.0f, -5.0f});
  Enemy* enemy = SpawnVisible("EnemyNormal", {0.0f, 0.0f, 5.0f}, {{"_mode", "Stay"}});
  Record(*enemy);
  enemy->Run();
  enemy->ChangeMode(Enemy::ActionMode::Stay);
  // Recording began before Run, so this also shows that starting a Stay enemy raises no event.
  EXPECT_TRUE(events.empty()) << "the same mode changes nothing";
  enemy->ChangeMode(Enemy::ActionMode::Movable);
  EXPECT_EQ(events, (std::vector<Enemy::EventKind>{Enemy::EventKind::ChangeModeToMove}));
  EXPECT_EQ(enemy->Mode(), Enemy::ActionMode::Movable);
  EXPECT_TRUE(Agent(*enemy).enabled());
  test.RunSeconds(2.0f);
  EXPECT_LT(enemy->transform().position().z, 4.0f) << "walking toward the player";
  EXPECT_LT(glm::distance(enemy->LatestDestination(), player->transform().position()), 0.5f);
}

}  // namespace
