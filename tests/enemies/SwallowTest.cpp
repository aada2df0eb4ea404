#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "CountingAspirator.h"
#include "EnemyScenario.h"
#include "enemies/DeadEnemyUnitAspirated.h"
#include "enemies/FatCell.h"
#include "platform/core/Objects.h"

namespace {

using App::GameScene::Entities::DeadEnemyUnitAspirated;
using App::GameScene::Entities::FatCell;

class SwallowTest : public EnemyScenario {
 protected:
  // A bare node standing in for the intake area that caught the enemy.
  static Transform& Nozzle(const glm::vec3& at) {
    Transform& node = GameObject::Create("Nozzle")->transform();
    node.SetPosition(at);
    return node;
  }
  static std::vector<DeadEnemyUnitAspirated*> Bodies() { return FindObjectsOfType<DeadEnemyUnitAspirated>(); }
  static std::vector<FatCell*> Cells() { return FindObjectsOfType<FatCell>(); }

  CountingAspirator aspirator;
};

// The body starts 0.9 above the enemy's feet (its pivot), 3 units from the nozzle: the pull starts gently and
// builds up, so it arrives at the fourteenth frame. The unit comes with the body, not the catch.
TEST_F(SwallowTest, ANormalEnemyIsReplacedByABodyThatReportsItOnArrival) {
  Enemy* enemy = SpawnVisible("EnemyNormal", {0.0f, 0.0f, 5.0f});
  Record(*enemy);
  Transform& nozzle = Nozzle(enemy->transform().position() + glm::vec3(0.0f, 0.9f, -3.0f));
  const glm::vec3 towardNozzle = glm::normalize(nozzle.position() - enemy->transform().position());
  enemy->StartVacuumEffect(aspirator, nozzle);
  EXPECT_FALSE(enemy->IsAlive());
  EXPECT_FALSE(enemy->gameObject().activeSelf());
  EXPECT_EQ(events, (std::vector<Enemy::EventKind>{Enemy::EventKind::Dead}));

  const std::vector<DeadEnemyUnitAspirated*> bodies = Bodies();
  ASSERT_EQ(bodies.size(), 1u);
  Ref<DeadEnemyUnitAspirated> body = bodies[0];
  EXPECT_EQ(body->name(), "DeadEnemy_A");
  EXPECT_EQ(body->transform().parent(), &nozzle);
  EXPECT_EQ(body->Enemy(), enemy);
  EXPECT_NEAR(glm::length(body->transform().localPosition()), 3.0f, 1e-5f);
  EXPECT_NEAR(glm::dot(body->transform().up(), towardNozzle), 1.0f, 1e-5f) << "head toward the nozzle";
  EXPECT_NEAR(glm::dot(body->transform().forward(), enemy->transform().right()), 0.0f, 1e-5f)
      << "lying across its right";
  EXPECT_EQ(body->gameObject().layer(), LayerMask::NameToLayer("DeadUnit"));

  float last = 3.0f;
  for (int frame = 1; frame <= 13; ++frame) {
    test.RunFrames(1);
    ASSERT_TRUE(body) << "frame " << frame;
    const float distance = glm::length(body->transform().localPosition());
    EXPECT_LE(distance, last) << "frame " << frame;
    last = distance;
  }
  EXPECT_TRUE(body->GetComponent<Animator>()->IsInState("Dying"));
  EXPECT_TRUE(aspirator.enemies.empty()) << "still on its way after 13 frames";
  test.RunFrames(1);
  EXPECT_EQ(aspirator.enemies, (std::vector<Enemy*>{enemy}));
  EXPECT_FALSE(body);
  test.RunFrames(5);
  EXPECT_EQ(aspirator.enemies.size(), 1u);
  EXPECT_EQ(events.size(), 1u);
}

// The nozzle is carried along by the runner; the body, its child, comes with it and still arrives.
TEST_F(SwallowTest, ABodySpiralsInWhileTheNozzleMoves) {
  Enemy* enemy = SpawnVisible("EnemyFast", {1.0f, 0.0f, 6.0f});
  Transform& nozzle = Nozzle({0.0f, 1.0f, 2.0f});
  enemy->StartVacuumEffect(aspirator, nozzle);
  const glm::quat start = Bodies().at(0)->transform().localRotation();
  for (int frame = 0; frame < 30 && aspirator.enemies.empty(); ++frame) {
    nozzle.SetPosition(nozzle.position() + glm::vec3(0.0f, 0.0f, 0.2f));
    test.RunFrames(1);
    if (frame == 0) {
      const float turned = glm::degrees(glm::angle(glm::inverse(start) * Bodies().at(0)->transform().localRotation()));
      EXPECT_NEAR(turned, 50.0f, 1e-3f) << "spins about its own up axis";
    }
  }
  EXPECT_EQ(aspirator.enemies, (std::vector<Enemy*>{enemy}));
  EXPECT_TRUE(Bodies().empty());
}

TEST_F(SwallowTest, EveryKindHasItsOwnBodyAtTheEnemysScale) {
  struct Case {
    const char* enemy;
    const char* body;
  };
  const Case cases[] = {{"EnemyNormal", "DeadEnemy_A"},
                        {"EnemyLarge", "DeadEnemy_ALarge"},
                        {"EnemyFast", "DeadEnemy_AFast"},
                        {"EnemyExtraLarge", "DeadEnemy_AExtraLarge"},
                        {"EnemyShooter", "DeadEnemy_AShooter"}};
  Transform& nozzle = Nozzle({0.0f, 1.0f, 0.0f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enemy);
    Enemy* enemy = SpawnVisible(c.enemy, {0.0f, 0.0f, 6.0f});
    Ref<DeadEnemyUnitAspirated> body = enemy->CreateDeadUnitAspirated(aspirator, nozzle);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->name(), c.body);
    EXPECT_EQ(body->transform().localScale(), enemy->transform().localScale());
    enemy->RemoveSelf();
    EXPECT_EQ(enemy->CreateDeadUnitAspirated(aspirator, nozzle), nullptr) << "a dead enemy leaves nothing more";
    ASSERT_TRUE(test.RunUntil([&] { return !body; }, 2.0f));
  }
  EXPECT_EQ(aspirator.enemies.size(), 5u);
  EXPECT_TRUE(test.errors().empty()) << test.errors().front();
}

// A heavy catch leaves the enemy alive and lighter, and three cells on their way: around its
// ground position, at the nozzle's height, under its parent.
TEST_F(SwallowTest, AHeavyCatchShedsThreeCellsThatEachReportOnce) {
  struct Case {
    const char* enemy;
    const char* cell;
  };
  const Case cases[] = {{"EnemyLarge", "FatCell"}, {"EnemyExtraLarge", "FatCellExtraLarge"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enemy);
    aspirator.cells.clear();
    const glm::vec3 place(1.0f, 0.0f, 8.0f);
    Enemy* enemy = SpawnVisible(c.enemy, place);
    const float mass = enemy->Mass();
    Transform& nozzle = Nozzle({0.0f, 1.2f, 2.0f});
    enemy->StartVacuumEffect(aspirator, nozzle);
    EXPECT_TRUE(enemy->IsAlive());
    EXPECT_NEAR(enemy->Mass(), mass - 0.12f, 1e-5f);

    const std::vector<FatCell*> cells = Cells();
    ASSERT_EQ(cells.size(), 3u);
    for (FatCell* cell : cells) {
      const glm::vec3 p = cell->transform().position();
      EXPECT_EQ(cell->name(), c.cell);
      EXPECT_EQ(cell->transform().parent(), enemy->transform().parent());
      EXPECT_LE(std::abs(p.x - place.x), 0.5f);
      EXPECT_LE(std::abs(p.z - place.z), 0.5f);
      EXPECT_LE(std::abs(p.y - 1.2f), 0.5f);
    }
    test.RunFrames(1);
    for (FatCell* cell : Cells()) {
      EXPECT_FLOAT_EQ(cell->Scale(), 0.3f * 0.99f);
      EXPECT_EQ(cell->transform().localScale(), glm::vec3(cell->Scale()));
    }
    ASSERT_TRUE(test.RunUntil([&] { return Cells().empty(); }, 2.0f));
    EXPECT_EQ(std::set<FatCell*>(aspirator.cells.begin(), aspirator.cells.end()),
              std::set<FatCell*>(cells.begin(), cells.end()));
    EXPECT_EQ(aspirator.cells.size(), 3u) << "one report per cell";
    EXPECT_TRUE(aspirator.enemies.empty());
    enemy->RemoveSelf();
  }
}

// A cell flies a fixed 0.3 per frame. Near a still nozzle it arrives as soon as the nozzle is
// within that step, wherever the last step would have ended: it never steps back and forth across
// it (0.45 away, a cell that only arrived within 0.1 would swing between 0.15 either side).
TEST_F(SwallowTest, ACellNearAStillNozzleArrivesInsteadOfSteppingAcrossIt) {
  const float distances[] = {0.05f, 0.15f, 0.29f, 0.45f, 0.55f, 1.05f, 2.2f};
  Enemy* enemy = SpawnVisible("EnemyLarge", {0.0f, 0.0f, 8.0f});
  Transform& nozzle = Nozzle({0.0f, 1.0f, 3.0f});
  for (const float d : distances) {
    SCOPED_TRACE("from " + std::to_string(d));
    aspirator.cells.clear();
    enemy->StartVacuumEffect(aspirator, nozzle);
    const std::vector<FatCell*> cells = Cells();
    ASSERT_EQ(cells.size(), 3u);
    const glm::vec3 sides[] = {{1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, glm::normalize(glm::vec3(-1.0f, 0.3f, 1.0f))};
    for (size_t i = 0; i < cells.size(); ++i) cells[i]->transform().SetPosition(nozzle.position() + sides[i] * d);
    const int frames = static_cast<int>(std::ceil(d / FatCell::Step));
    test.RunFrames(frames - 1);
    EXPECT_TRUE(aspirator.cells.empty());
    test.RunFrames(1);
    EXPECT_EQ(aspirator.cells.size(), 3u) << "all in by frame " << frames;
    test.RunFrames(1);
    EXPECT_TRUE(Cells().empty());
  }
}

TEST_F(SwallowTest, CellsCatchUpWithANozzleRunningAway) {
  Enemy* enemy = SpawnVisible("EnemyLarge", {0.0f, 0.0f, 8.0f});
  Transform& nozzle = Nozzle({0.0f, 1.0f, 6.0f});
  enemy->StartVacuumEffect(aspirator, nozzle);
  for (int frame = 0; frame < 60 && aspirator.cells.size() < 3; ++frame) {
    nozzle.SetPosition(nozzle.position() + glm::vec3(0.0f, 0.0f, -0.16f));  // a runner at full speed
    test.RunFrames(1);
  }
  EXPECT_EQ(aspirator.cells.size(), 3u);
  test.RunFrames(1);
  EXPECT_TRUE(Cells().empty());
}

// The real runner with its intake on: a light enemy entering the intake is swallowed whole, its
// unit arriving with its body; a heavy one staying in it is caught every half second, three units
// a catch, until it is light enough to follow whole. Nine catches and the body fill the bag.
TEST_F(SwallowTest, TheRunnersIntakeFillsTheBagWithWhatItSwallows) {
  struct Case {
    const char* enemy;
    int units;
    int firstCatchUnits;  // in the bag shortly after the first catch
  };
  const Case cases[] = {{"EnemyNormal", 1, 0}, {"EnemyLarge", 28, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enemy);
    PlayerUnit* player = SpawnPlayer({0.0f, 0.0f, -2.0f});
    Enemy* enemy = Spawn(c.enemy, {0.0f, 0.0f, 0.5f});
    Record(*enemy);
    test.RunFrames(1);
    player->Run();
    enemy->Show(true);
    ASSERT_TRUE(test.RunUntil([&] { return enemy->Mass() < 2.0f || !enemy->IsAlive(); }, 3.0f))
        << "caught once visible";
    EXPECT_EQ(BagAmount(*player), 0) << "nothing until it arrives";
    test.RunSeconds(0.3f);
    EXPECT_EQ(BagAmount(*player), c.firstCatchUnits);
    ASSERT_TRUE(test.RunUntil([&] { return !enemy->IsAlive(); }, 6.0f));
    test.RunSeconds(0.5f);
    EXPECT_EQ(BagAmount(*player), c.units);
    EXPECT_EQ(events, (std::vector<Enemy::EventKind>{Enemy::EventKind::Dead}));
    EXPECT_TRUE(Bodies().empty());
    EXPECT_TRUE(Cells().empty());
    events.clear();
    Destroy(&player->gameObject());
    test.RunFrames(1);
  }
}

}  // namespace
