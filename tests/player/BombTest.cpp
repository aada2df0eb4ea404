/*
 * Checks the bomb that a shot drops once the runner has swallowed a bomb prop, from its release
 * through the burning fuse to the blast and the removal. The fixture builds on the intake scene,
 * turns the intake off and records the shots. Tests that need targets build a stage from JSON and
 * wait until its figures stand. The fuse and blast tests create a bomb directly and listen for its
 * destroy event, which fires at the blast, while the object itself is removed later.
 */
#include <vector>

#include <glm/geometric.hpp>

#include "IntakeScenario.h"
#include "enemies/DeadEnemyUnitRagdoll.h"
#include "enemies/Enemy.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "player/Bomb.h"
#include "player/Bullet.h"
#include "props/Obstacle.h"
#include "stage/Stage.h"

namespace {

using App::GameScene::Entities::Bomb;
using App::GameScene::Entities::Bullet;
using App::GameScene::Entities::DeadEnemyUnitRagdoll;
using App::GameScene::Entities::Enemy;
using App::GameScene::Entities::IBullet;
using App::GameScene::Entities::Obstacle;
using App::GameScene::Entities::Stage;

constexpr const char* kBombProp = "Prefabs/Props/BombProp";

// Adds up the segments. Starting at the second point gives 0 for an empty line or a single point,
// without wrapping size() - 1.
float Length(const std::vector<glm::vec3>& points) {
  float length = 0.0f;
  for (size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
  return length;
}

// The runner with its intake off (it would swallow the figures), and a stage of one zone whose
// normal figures stand where the test says.
class BombTest : public IntakeScenario {
 protected:
  void SetUp() override {
    // The base set-up has to run first, as the next lines already use the unit.
    IntakeScenario::SetUp();
    unit->Stop();
    unit->OnCreateBullet().Add([this](IBullet* shot) { shots.push_back(shot); });
  }

  // Registered as the scene's stage; the figures have risen and stand still when it returns.
  std::vector<Enemy*> StageWith(const std::vector<glm::vec3>& spots) {
    nlohmann::json figures = nlohmann::json::array();
    for (const glm::vec3& at : spots) {
      figures.push_back({{"prefab", "Prefabs/Humans/EnemyNormal"},
                         {"name", "E" + std::to_string(figures.size())},
                         {"transform", {{"position", {at.x, at.y, at.z}}}}});
    }
    // In these nested braces, a list made up of pairs that begin with a string becomes an object
    // and other lists become arrays. The extra braces around a component are what make it a list
    // of one.
    const nlohmann::json zone = {{"name", "Zone1"},
                                 {"components", {{{"type", "StageZone"}, {"_isActiveDefault", true}}}},
                                 {"children", {{{"name", "Group1"}, {"components", {{{"type", "EnemyGroup"}}}}, {"children", figures}}}}};
    // The entry in _groups is a path of child names followed by a component type, so it must match
    // the names Zones and Zone1 used here.
    const nlohmann::json layout = {{"name", "Stage"},
                                   {"components", {{{"type", "Stage"}, {"_groups", {"@Zones/Zone1:StageZone"}}}}},
                                   {"children", {{{"name", "Zones"}, {"children", {zone}}}}}};
    LoadErrors errors;
    const std::shared_ptr<Prefab> prefab = CompilePrefab(layout, "test stage", errors);
    EXPECT_NE(prefab, nullptr) << errors.Summary();
    // ASSERT can't be used in a function that returns a value, so a failed compile gives an empty
    // list and the caller's size check stops the test.
    if (!prefab) return {};
    Stage* stage = Instantiate(*prefab)->GetComponent<Stage>();
    context->Stage = stage;
    Step(2);
    std::vector<Enemy*> enemies = stage->GetActiveEnemies();
    EXPECT_EQ(enemies.size(), spots.size());
    EXPECT_TRUE(StepUntil([&] {
      return std::all_of(enemies.begin(), enemies.end(), [](Enemy* e) { return e->CurrentState() == Enemy::State::Visible; });
    }, 3.0f));
    return enemies;
  }

  void ArmBomb() {
    // The prop is handed to the unit directly, so arming works although the intake is off.
    Obstacle* prop = Place<Obstacle>(kBombProp, {20.0f, 0.0f, -20.0f});
    ASSERT_NE(prop, nullptr);
    ASSERT_EQ(prop->Kind(), Obstacle::ObstacleKind::Bomb);
    unit->Vacuum(*prop);
  }

  static bool Thrown(const Enemy& enemy) { return !enemy.IsAlive(); }

  std::vector<IBullet*> shots;
};

TEST_F(BombTest, ANineUnitShotWithABombArmedDropsABombOfRadiusTwoAndTheNextShotIsABullet) {
  const std::vector<Enemy*> enemies = StageWith({{6.0f, 0.0f, 12.0f}, {-6.0f, 0.0f, 12.0f}});
  ASSERT_EQ(enemies.size(), 2u);
  unit->AddBagAmount(9);
  ArmBomb();
  EXPECT_EQ(BagOf(*unit).Amount(), 9) << "the bomb prop adds nothing";
  const glm::vec3 ahead = unit->transform().position() + unit->transform().forward() * 1.6f + glm::vec3(0, 1, 0);
  unit->Shoot();
  ASSERT_EQ(shots.size(), 1u);
  auto* bomb = dynamic_cast<Bomb*>(shots[0]);
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(BagOf(*unit).Amount(), 0);
  // The nine units were reported as Low when they were added, and the bomb shot empties the bag
  // without a further report. The bullet shot at the end of the test does add a None.
  EXPECT_EQ(powers, (std::vector<BulletPower>{BulletPower::Low})) << "the power display is left alone";
  EXPECT_TRUE(FindObjectsOfType<Bullet>().empty());
  EXPECT_NEAR(glm::distance(bomb->transform().position(), ahead), 0.0f, 1e-4f);
  EXPECT_EQ(bomb->Power(), BulletPower::Maximum);
  EXPECT_FLOAT_EQ(bomb->Radius(), 0.5f);

  Enemy& living = *enemies[0];
  // Normalised so that the factors below are true distances: 1.9 and 2.1 lie on either side of the
  // blast's reach of 2. That reach is separate from Radius(), which is 0.5. The slanting direction
  // makes height count as well.
  const glm::vec3 away = glm::normalize(glm::vec3(1.0f, 0.5f, -1.0f));
  EXPECT_TRUE(bomb->IsInArea(living, living.transform().position() - away * 1.9f));
  EXPECT_FALSE(bomb->IsInArea(living, living.transform().position() - away * 2.1f));
  Enemy& dead = *enemies[1];
  dead.RemoveSelf();
  EXPECT_FALSE(bomb->IsInArea(dead, dead.transform().position())) << "a dead figure, however close";

  unit->AddBagAmount(7);
  unit->Shoot();
  ASSERT_EQ(shots.size(), 2u);
  auto* bullet = dynamic_cast<Bullet*>(shots[1]);
  ASSERT_NE(bullet, nullptr) << "one bomb per swallowed bomb prop";
  EXPECT_EQ(bullet->Power(), BulletPower::Low);
  EXPECT_EQ(powers, (std::vector<BulletPower>{BulletPower::Low, BulletPower::Low, BulletPower::None}));
}

TEST_F(BombTest, TheBlastThrowsTheLivingFiguresAroundWhereTheBombLiesWhenItsFuseIsOut) {
  const glm::vec3 drop{0.0f, 1.0f, 10.0f};
  const glm::vec3 lie{8.0f, 1.0f, 10.0f};
  // The first figure is about 1.56 from the drop point (1.2 across, 1 down), so it would be thrown
  // if the blast were measured from there. The other two are about 1.80 and 3.16 from the second
  // point, on either side of the reach of 2.
  const std::vector<Enemy*> enemies = StageWith({drop + glm::vec3(1.2f, -1.0f, 0.0f), lie + glm::vec3(0.0f, -1.0f, 1.5f),
                                                 lie + glm::vec3(0.0f, -1.0f, 3.0f)});
  ASSERT_EQ(enemies.size(), 3u);
  Bomb* bomb = Bomb::Create(drop, 9);
  ASSERT_NE(bomb, nullptr);
  std::vector<glm::vec3> blasts;
  bomb->OnDestroyEvent().Add([&](IBullet* shot) { blasts.push_back(shot->BulletTransform().position()); });
  Step(10);
  bomb->transform().SetPosition(lie);  // kicked along before the fuse is out
  ASSERT_TRUE(StepUntil([&] { return !blasts.empty(); }, 2.0f));
  EXPECT_NEAR(blasts[0].x, lie.x, 0.05f);
  EXPECT_FALSE(Thrown(*enemies[0])) << "next to where it was dropped";
  EXPECT_TRUE(Thrown(*enemies[1])) << "1.5 units across from where it lies";
  EXPECT_FALSE(Thrown(*enemies[2])) << "3 units away";
  EXPECT_EQ(FindObjectsOfType<DeadEnemyUnitRagdoll>().size(), 1u);

  EXPECT_FALSE(bomb->transform().Find("Model")->gameObject().activeSelf());
  EXPECT_TRUE(bomb->transform().Find("Explosion")->gameObject().activeSelf());
  EXPECT_FALSE(bomb->transform().Find("Spark")->gameObject().GetComponent<ParticleSystem>()->isEmitting());
  EXPECT_FALSE(bomb->GetComponent<Collider>()->enabled());
  // The Ref tells whether the object still exists, which the raw pointer can't do after the
  // removal. The waits end 1.9 s and 2.1 s after the blast, on either side of the 2 s.
  const Ref<Bomb> exploded = bomb;
  test.RunSeconds(1.9f);
  EXPECT_TRUE(exploded);
  test.RunSeconds(0.2f);
  EXPECT_FALSE(exploded) << "removed 2 s after the blast";
  EXPECT_EQ(blasts.size(), 1u);
}

TEST_F(BombTest, TheFuseBurnsDownFromItsTipWithTheSparkRidingItsEnd) {
  Bomb* bomb = Bomb::Create({0.0f, 1.0f, 10.0f}, 9);
  ASSERT_NE(bomb, nullptr);
  const LineRenderer& line = *bomb->GetComponent<LineRenderer>();
  const Transform& spark = *bomb->transform().Find("Spark");
  const std::vector<glm::vec3> authored = line.GetPositions();
  ASSERT_GE(authored.size(), 3u);
  bool exploded = false;
  bomb->OnDestroyEvent().Add([&](IBullet*) { exploded = true; });
  const float start = Time::time();
  std::vector<std::vector<glm::vec3>> drawn;
  while (!exploded && Time::time() - start < 3.0f) {
    test.RunFrames(1);
    // The frame of the blast is left out, so the last entry in drawn is the last frame with a
    // burning fuse.
    if (exploded) break;
    drawn.push_back(line.GetPositions());
    EXPECT_NEAR(glm::distance(spark.localPosition(), drawn.back().back()), 0.0f, 1e-5f) << "frame " << drawn.size();
  }
  ASSERT_TRUE(exploded);
  EXPECT_NEAR(Time::time() - start, 1.5f, 0.06f);
  ASSERT_GE(drawn.size(), 50u);
  for (size_t i = 1; i < drawn.size(); ++i) EXPECT_LT(Length(drawn[i]), Length(drawn[i - 1])) << "frame " << i;
  // The fuse burns at a steady rate: halfway through the frames, half the authored length is left,
  // give or take 5 % of the whole.
  EXPECT_NEAR(Length(drawn[drawn.size() / 2]), Length(authored) / 2.0f, Length(authored) * 0.05f);
  // Burning runs from the last point toward the first, so the final line is the first point twice,
  // with a length of zero.
  EXPECT_EQ(drawn.back(), (std::vector<glm::vec3>{authored.front(), authored.front()})) << "drawn once at zero";
}

class NoFuseTest : public BombTest, public ::testing::WithParamInterface<float> {};

TEST_P(NoFuseTest, ABombWithoutFuseTimeGoesOffAtOnceWithItsFuseUndrawn) {
  Bomb* bomb = Bomb::Create({0.0f, 1.0f, 10.0f}, 9, GetParam());
  ASSERT_NE(bomb, nullptr);
  // Copied before the step, so that the comparison afterwards shows whether burning has changed
  // the line.
  const std::vector<glm::vec3> authored = bomb->GetComponent<LineRenderer>()->GetPositions();
  int blasts = 0;
  bomb->OnDestroyEvent().Add([&](IBullet*) { ++blasts; });
  Step();
  EXPECT_EQ(blasts, 1);
  EXPECT_EQ(bomb->GetComponent<LineRenderer>()->GetPositions(), authored);
  EXPECT_FALSE(bomb->transform().Find("Model")->gameObject().activeSelf());
}

// Zero and a negative time must both act as no fuse, with exactly one blast in the first step.
INSTANTIATE_TEST_SUITE_P(Durations, NoFuseTest, ::testing::Values(0.0f, -1.0f));

}  // namespace
