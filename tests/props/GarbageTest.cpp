/*
 * Throws a garbage object apart and checks the first step of its pieces' motion, then waits for
 * the whole object to vanish when its life time of 2 s runs out.
 */
#include <cmath>

#include <glm/geometric.hpp>

#include "PropScenario.h"
#include "props/Garbage.h"

namespace {

using App::GameScene::Entities::Garbage;

class GarbageTest : public PropScenario {};

TEST_F(GarbageTest, DebrisIsFlungApartAndGoneAfterItsLifeTime) {
  GameObject* object = test.Instantiate("Prefabs/Props/Garbage");
  ASSERT_NE(object, nullptr);
  auto* garbage = object->GetComponent<Garbage>();
  ASSERT_NE(garbage, nullptr);
  constexpr float kForce = 40.0f;
  garbage->Initialize({3.0f, 4.0f, 5.0f}, glm::vec3(1.5f), 2.0f, kForce);
  EXPECT_EQ(object->transform().position(), glm::vec3(3.0f, 4.0f, 5.0f));
  EXPECT_EQ(object->transform().localScale(), glm::vec3(1.5f));
  EXPECT_EQ(object->layer(), LayerMask::NameToLayer("Debris"));

  // The reference turns false once the object is destroyed, which is how the end of its life is
  // seen.
  Ref<GameObject> ref = object;
  const float start = Time::time();
  test.RunFrames(1);
  const std::vector<Rigidbody*> pieces = object->GetComponentsInChildren<Rigidbody>();
  ASSERT_GE(pieces.size(), 3u);
  float spread = 0.0f;
  for (const Rigidbody* piece : pieces) {
    SCOPED_TRACE(piece->name());
    const glm::vec3 v = piece->velocity();
    // Force times step over mass is the greatest speed one step can give, so heavier pieces get a
    // lower limit; the vertical check adds one step of gravity.
    const float bound = kForce * Time::fixedDeltaTime() / piece->mass() + 1e-3f;  // one step of the push
    EXPECT_LE(std::fabs(v.x), bound);
    EXPECT_LE(std::fabs(v.z), bound);
    EXPECT_LE(std::fabs(v.y), bound + 9.81f * Time::fixedDeltaTime());
    EXPECT_GT(glm::length(piece->angularVelocity()), 0.0f) << "and set spinning";
    spread += glm::length(glm::vec2(v.x, v.z));
  }
  // The limits above would also pass for pieces that never moved, so the summed horizontal speed
  // must show a real push.
  EXPECT_GT(spread, 1.0f);

  ASSERT_TRUE(test.RunUntil([&] { return !ref; }, 3.0f));
  EXPECT_NEAR(Time::time() - start, 2.0f, 0.03f);
}

}  // namespace
