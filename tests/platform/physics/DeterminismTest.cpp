/*
 * Checks that the physics simulation repeats itself exactly. One function builds a fresh runtime
 * and a fixed scene, runs 200 frames and flattens the falling pieces' poses into one float list.
 * The test calls it twice and compares the lists byte for byte, then checks that the pile moved,
 * since two frozen runs would match as well.
 */
#include <cstring>

#include "PhysicsScenario.h"

namespace {

// A pile of boxes, balls and capsules falling onto a ramp and each other, a kinematic sweeper and a
// trigger; returns every body's pose after each step.
std::vector<float> RunPile() {
  TestRuntime test(NOZZLE_ASSETS_DIR);
  GameObject* ramp = GameObject::Create("Ramp");
  ramp->AddComponent<BoxCollider>()->SetSize({12, 1, 12});
  ramp->transform().SetEulerAngles({8, 0, 3});
  GameObject* zone = GameObject::Create("Zone");
  auto* zoneBox = zone->AddComponent<BoxCollider>();
  zoneBox->SetIsTrigger(true);
  zoneBox->SetSize({3, 3, 3});
  std::vector<Rigidbody*> bodies;
  // Every starting value derives from i, so both runs begin alike. Piece 17 is a capsule at y 1.5
  // + 0.9 * 17 = 16.8 with mass 4.75.
  for (int i = 0; i < 18; ++i) {
    GameObject* go = GameObject::Create("Piece");
    go->transform().SetPosition({0.3f * (i % 3), 1.5f + 0.9f * i, 0.25f * (i % 4)});
    go->transform().SetEulerAngles({13.0f * i, 7.0f * i, 0});
    if (i % 3 == 0) go->AddComponent<BoxCollider>()->SetSize({0.8f, 0.6f, 0.7f});
    if (i % 3 == 1) go->AddComponent<SphereCollider>()->SetRadius(0.35f);
    if (i % 3 == 2) go->AddComponent<CapsuleCollider>()->SetHeight(1.2f);
    Rigidbody* body = go->AddComponent<Rigidbody>();
    body->SetMass(0.5f + 0.25f * i);
    body->SetVelocity({0.2f * (i % 5) - 0.4f, 0, 0.1f * i});
    bodies.push_back(body);
  }
  GameObject* sweeper = GameObject::Create("Sweeper");
  sweeper->AddComponent<BoxCollider>()->SetSize({0.5f, 2, 6});
  sweeper->transform().SetPosition({-5, 1.5f, 0});
  Rigidbody* sweeperBody = sweeper->AddComponent<Rigidbody>();
  sweeperBody->SetIsKinematic(true);
  sweeper->AddComponent<StepHook>()->onFixedUpdate = [sweeperBody] {
    sweeperBody->MovePosition(sweeperBody->position() + glm::vec3(0.04f, 0, 0));
  };
  std::vector<float> poses;
  for (int step = 0; step < 200; ++step) {
    test.runtime().RunFrameMicros(20000);
    for (const Rigidbody* b : bodies) {
      const glm::vec3 p = b->position();
      const glm::quat r = b->rotation();
      poses.insert(poses.end(), {p.x, p.y, p.z, r.w, r.x, r.y, r.z});
    }
  }
  return poses;
}

TEST(PhysicsDeterminismTest, TwoIdenticalRunsGiveBitIdenticalPoses) {
  const std::vector<float> first = RunPile();
  const std::vector<float> second = RunPile();
  ASSERT_EQ(first.size(), second.size());
  // A byte comparison also tells 0.0 from -0.0, which == on floats would not.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  // The pile really moved: the last piece fell from above 16 units to near the ramp.
  const size_t last = first.size() - 7;
  // A pose is 7 floats, so last is where piece 17 starts in the final step and + 1 picks its y.
  // Going back 7 * 17 floats reaches piece 0 in that same step.
  EXPECT_LT(first[last + 1], 8.0f);
  EXPECT_NE(first[1], first[last - 7 * 17 + 1]);
}

}  // namespace
