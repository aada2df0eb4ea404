/*
 * Drives chase, simple-move and roaming strategies by hand and reads their effect from the enemy's
 * latest destination or facing. Strategies start disabled, so each test enables its strategy
 * before expecting any effect, and some first check that a disabled one leaves the enemy alone. A
 * destination of zero stands for "nothing set yet" on a fresh enemy. The last test covers the
 * target holder by itself, where a temporary target takes precedence over the default until it is
 * reset.
 */
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "EnemyScenario.h"
#include "enemies/ChasePlayerStrategy.h"
#include "enemies/EnemyTarget.h"
#include "enemies/RoamingStrategy.h"
#include "enemies/SimpleMoveStrategy.h"
#include "platform/core/Debug.h"

namespace {

using App::GameScene::Libs::EnemyTarget;
using App::GameScene::Libs::Destinations::ChasePlayerStrategy;
using App::GameScene::Libs::Destinations::IDestination;
using App::GameScene::Libs::Destinations::RoamingStrategy;
using App::GameScene::Libs::Destinations::SimpleMoveStrategy;

// The strategies step an enemy that no zone drives, so each Update here is one step.
class StrategyTest : public EnemyScenario {
 protected:
  Enemy* Still(const nlohmann::json& overrides = nlohmann::json::object()) {
    return Spawn("EnemyNormal", {0.0f, 0.0f, 5.0f}, overrides, false);
  }

  // The updates (0-based) at which the enemy's destination changed while the player kept moving.
  std::vector<int> Refreshes(IDestination& strategy, Enemy& enemy, PlayerUnit& player, int updates) {
    // Works by comparing the destination before and after each update, starting from whatever the
    // enemy already holds, so it can be called repeatedly on one enemy. A refresh that wrote the
    // same value again would go uncounted.
    std::vector<int> found;
    glm::vec3 last = enemy.LatestDestination();
    for (int update = 0; update < updates; ++update) {
      // The player moves before every update, so a refresh yields a value different from the last
      // one and cannot be missed.
      player.transform().SetPosition(player.transform().position() + glm::vec3(0.0f, 0.0f, 0.25f));
      strategy.Update(enemy);
      if (enemy.LatestDestination() == last) continue;
      last = enemy.LatestDestination();
      EXPECT_EQ(last, player.transform().position());
      found.push_back(update);
    }
    return found;
  }
};

TEST_F(StrategyTest, AChaseRefreshesAtItsFirstUpdateAndThenEverySpanUpdates) {
  struct Case {
    int span;
    std::vector<int> refreshes;
  };
  // Over ten updates, span 3 refreshes at 0, 3, 6 and 9, while span 20 is longer than the run and
  // shows only the immediate first refresh.
  const Case cases[] = {{1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}, {3, {0, 3, 6, 9}}, {5, {0, 5}}, {20, {0}}};
  PlayerUnit* player = SpawnPlayer({0.0f, 0.0f, -5.0f});
  Enemy* enemy = Still();
  for (const Case& c : cases) {
    SCOPED_TRACE("span " + std::to_string(c.span));
    ChasePlayerStrategy chase(c.span);
    EXPECT_FALSE(chase.IsEnabled());
    // These ten disabled updates must not advance the span count. If they did, span 3 would
    // refresh at 2, 5 and 8 after enabling instead of 0, 3, 6 and 9.
    EXPECT_TRUE(Refreshes(chase, *enemy, *player, 10).empty()) << "disabled, it does nothing";
    chase.SetIsEnabled(true);
    EXPECT_EQ(Refreshes(chase, *enemy, *player, 10), c.refreshes);
  }
}

TEST_F(StrategyTest, AChaseOfAStayEnemyOnlyTurnsIt) {
  PlayerUnit* player = SpawnPlayer({-4.0f, 0.0f, 1.0f});
  Enemy* enemy = Still({{"_mode", "Stay"}});
  ChasePlayerStrategy chase(1);
  chase.SetIsEnabled(true);
  EXPECT_TRUE(Refreshes(chase, *enemy, *player, 10).empty());
  EXPECT_EQ(enemy->LatestDestination(), glm::vec3(0.0f));
  // The ten updates moved the player from z 1 to z 3.5, so the expected facing is along (-4, 0,
  // -1.5), not toward the starting place. The dot product of two unit vectors is 1 only when they
  // point the same way.
  const glm::vec3 toPlayer = glm::normalize(Flat(player->transform().position() - enemy->transform().position()));
  EXPECT_NEAR(glm::dot(enemy->transform().forward(), toPlayer), 1.0f, 1e-4f);
}

TEST_F(StrategyTest, SimpleMoveSendsTheEnemyToItsPointEveryUpdateWhileEnabled) {
  Enemy* enemy = Still();
  const glm::vec3 point(3.0f, 0.0f, -2.0f);
  SimpleMoveStrategy move(point);
  move.Update(*enemy);
  EXPECT_EQ(enemy->LatestDestination(), glm::vec3(0.0f));
  move.SetIsEnabled(true);
  for (int i = 0; i < 3; ++i) {
    // Overwriting the destination each round forces the strategy to write its point again; without
    // this, a single write in the first round would satisfy all three checks.
    enemy->SetDestination(glm::vec3(9.0f));
    move.Update(*enemy);
    EXPECT_EQ(enemy->LatestDestination(), point);
  }
}

TEST_F(StrategyTest, RoamingHandsOutLoggedPointsOfItsAreaAtHeightZero) {
  std::vector<std::string> log;
  const int listener = Debug::AddListener([&](Debug::Level, const std::string& message) { log.push_back(message); });
  Enemy* enemy = Still();
  // The rectangle holds a corner and a size: x runs from -3 to -3 + 6 = 3, and its second axis, 2
  // to 2 + 4 = 6, becomes world z.
  RoamingStrategy roam(Rect{-3.0f, 2.0f, 6.0f, 4.0f});
  EXPECT_EQ(log.size(), 1u) << "the constructor draws a first point";
  EXPECT_TRUE(roam.IsArrive(glm::vec3(100.0f))) << "nothing handed out yet";
  roam.Update(*enemy);
  EXPECT_EQ(enemy->LatestDestination(), glm::vec3(0.0f)) << "disabled";
  roam.SetIsEnabled(true);
  for (int i = 0; i < 20; ++i) {
    roam.Update(*enemy);
    const glm::vec3 point = enemy->LatestDestination();
    EXPECT_GE(point.x, -3.0f);
    EXPECT_LE(point.x, 3.0f);
    EXPECT_GE(point.z, 2.0f);
    EXPECT_LE(point.z, 6.0f);
    EXPECT_EQ(point.y, 0.0f);
    ASSERT_FALSE(log.empty());
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(log.back().rfind("X0=", 0), 0u) << log.back();
    const size_t y0 = log.back().find(" y0=");
    ASSERT_NE(y0, std::string::npos) << log.back();
    // The number starts after the three characters of "X0=" and ends at " y0=", whose four
    // characters are skipped for the second one. In "X0=1.5 y0=4" the marker is at 6, giving "1.5"
    // and, from 10, "4". The value labelled y0 is the world z. Exact equality requires the logged
    // text to convert back to the same float, and the newest entry to be the point just handed
    // out.
    EXPECT_EQ(std::stof(log.back().substr(3, y0 - 3)), point.x);
    EXPECT_EQ(std::stof(log.back().substr(y0 + 4)), point.z);
    enemy->transform().SetPosition(point);  // arrived: the next update hands out a fresh point
  }
  Debug::RemoveListener(listener);
}

// Points lie at height 0 and arrival counts all three axes: on ground higher than 1 unit the
// enemy keeps its point for good.
TEST_F(StrategyTest, RoamingNeverArrivesOnGroundHigherThanOneUnit) {
  struct Case {
    float height;
    bool arrives;
  };
  // The enemy is put straight above its point, so its distance equals the height. The limit is
  // exclusive: 0.9 arrives, exactly 1.0 does not.
  const Case cases[] = {{0.0f, true}, {0.9f, true}, {1.0f, false}, {1.5f, false}, {3.0f, false}};
  Enemy* enemy = Still();
  for (const Case& c : cases) {
    SCOPED_TRACE("height " + std::to_string(c.height));
    RoamingStrategy roam(Rect{-3.0f, 2.0f, 6.0f, 4.0f});
    roam.SetIsEnabled(true);
    // A new strategy counts as arrived until it has handed out a point, so this first update sets
    // a destination wherever the previous case left the enemy.
    roam.Update(*enemy);
    const glm::vec3 point = enemy->LatestDestination();
    enemy->transform().SetPosition(point + glm::vec3(0.0f, c.height, 0.0f));
    EXPECT_EQ(roam.IsArrive(enemy->transform().position()), c.arrives);
    // Several updates show that a point not reached is kept, rather than merely replaced later
    // than the first update.
    for (int i = 0; i < 5; ++i) roam.Update(*enemy);
    EXPECT_EQ(enemy->LatestDestination() != point, c.arrives);
  }
}

TEST_F(StrategyTest, ATargetFallsBackToItsDefault) {
  Transform& home = GameObject::Create("Home")->transform();
  Transform& bait = GameObject::Create("Bait")->transform();
  home.SetPosition({1.0f, 0.0f, 2.0f});
  bait.SetPosition({-5.0f, 1.0f, 0.0f});
  EnemyTarget target;
  // With neither target set, the position falls back to the zero vector instead of failing.
  EXPECT_EQ(target.Position(), glm::vec3(0.0f));
  target.SetDefaultTarget(&home);
  EXPECT_EQ(target.Position(), home.position());
  target.SetTemporallyTarget(&bait);
  EXPECT_EQ(target.Position(), bait.position());
  bait.SetPosition({-6.0f, 1.0f, 0.0f});
  EXPECT_EQ(target.Position(), glm::vec3(-6.0f, 1.0f, 0.0f)) << "it follows the node";
  // Reset drops only the temporary target; the default set earlier survives and takes over again.
  target.Reset();
  EXPECT_EQ(target.Position(), home.position());
}

}  // namespace
