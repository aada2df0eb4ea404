#include <string>

#include "EnemyScenario.h"

namespace {

class EnemyMassTest : public EnemyScenario {};

constexpr float kCatch = 0.12f;  // the mass one catch of the intake tears off

// Each catch makes a Large enemy lighter, closer to normal speed, and its body node follows the
// mass in half steps.
TEST_F(EnemyMassTest, ALargeEnemyShrinksInHalfStepsOverNineCatches) {
  struct Step {
    float mass;
    float bodyScale;
  };
  const Step steps[] = {{1.88f, 2.0f}, {1.76f, 2.0f}, {1.64f, 2.0f}, {1.52f, 2.0f}, {1.40f, 1.5f},
                        {1.28f, 1.5f}, {1.16f, 1.5f}, {1.04f, 1.5f}, {0.92f, 1.0f}};
  Enemy* enemy = SpawnVisible("EnemyLarge", {0.0f, 0.0f, 5.0f});
  enemy->Run();
  EXPECT_EQ(Axis(*enemy).localScale(), glm::vec3(2.0f)) << "its template is drawn at its mass";
  int caught = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE("catch " + std::to_string(++caught));
    enemy->ShrinkSize(kCatch);
    EXPECT_NEAR(enemy->Mass(), s.mass, 1e-5f);
    EXPECT_EQ(Body(*enemy).mass(), enemy->Mass());
    EXPECT_EQ(Axis(*enemy).localScale(), glm::vec3(s.bodyScale));
    EXPECT_FLOAT_EQ(enemy->Speed(), 1.0f + s.mass / 2.0f * (0.8f - 1.0f));
    EXPECT_FLOAT_EQ(Anim(*enemy).speed(), enemy->Speed() * 1.5f / enemy->Mass());
  }
  EXPECT_LE(enemy->Mass(), 1.0f) << "light enough to be swallowed whole";
}

TEST_F(EnemyMassTest, AnExtraLargeEnemyStaysAboveOneForSeventyFiveCatches) {
  Enemy* enemy = Spawn("EnemyExtraLarge", {0.0f, 0.0f, 8.0f});
  for (int i = 0; i < 75; ++i) enemy->ShrinkSize(kCatch);
  EXPECT_GT(enemy->Mass(), 1.0f);
  EXPECT_LT(enemy->Mass(), 1.0001f);
  EXPECT_EQ(Axis(*enemy).localScale(), glm::vec3(1.5f));
  enemy->ShrinkSize(kCatch);
  EXPECT_NEAR(enemy->Mass(), 0.88f, 1e-4f);
  EXPECT_EQ(Axis(*enemy).localScale(), glm::vec3(1.0f));
}

TEST_F(EnemyMassTest, SpeedMovesTowardNormalAsAHeavyEnemyLosesMass) {
  struct Case {
    const char* name;
    float mass;
    float speed;
  };
  const Case cases[] = {{"EnemyNormal", 1.0f, 1.0f},      {"EnemyNormal", 0.5f, 1.0f},   {"EnemyLarge", 2.0f, 0.8f},
                        {"EnemyLarge", 1.0f, 0.9f},       {"EnemyFast", 1.0f, 6.0f},     {"EnemyFast", 0.5f, 3.5f},
                        {"EnemyExtraLarge", 10.0f, 0.5f}, {"EnemyExtraLarge", 5.0f, 0.75f}, {"EnemyShooter", 1.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at mass " + std::to_string(c.mass));
    Enemy* enemy = Spawn(c.name, {0.0f, 0.0f, 8.0f});
    EXPECT_FLOAT_EQ(enemy->GetSpeedByMass(c.mass), c.speed);
    enemy->RemoveSelf();
  }
}

TEST_F(EnemyMassTest, TheBodyNodeShowsTheMassRoundedUpToTheNextHalf) {
  const std::pair<float, float> cases[] = {{0.3f, 0.5f}, {0.92f, 1.0f}, {1.0f, 1.0f},  {1.01f, 1.5f},
                                           {1.5f, 1.5f}, {2.0f, 2.0f},  {9.88f, 10.0f}};
  Enemy* enemy = Spawn("EnemyNormal", {0.0f, 0.0f, 8.0f});
  for (const auto& [mass, scale] : cases) {
    enemy->UpdateScaleByMass(mass);
    EXPECT_EQ(Axis(*enemy).localScale(), glm::vec3(scale)) << "mass " << mass;
    EXPECT_EQ(enemy->transform().localScale(), glm::vec3(1.0f)) << "the enemy itself keeps its size";
  }
}

}  // namespace
