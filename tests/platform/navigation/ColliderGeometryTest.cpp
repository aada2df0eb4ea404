/*
 * Checks how physics colliders become navigation ground, first as the list of boxes gathered from
 * an object's children and then from end to end, with an agent walking on a mesh built from a
 * collider. Both tests assemble their course in code under one root object, which is where the
 * gathering starts.
 */
#include <gtest/gtest.h>

#include "platform/core/Objects.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/testing/TestRuntime.h"

namespace {

TEST(ColliderGeometryTest, OnlySolidStaticCollidersAreGround) {
  TestRuntime test(NOZZLE_ASSETS_DIR);
  GameObject* course = GameObject::Create("Course");
  GameObject* floor = GameObject::Create("Floor", &course->transform());
  floor->transform().SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->SetSize({10, 1, 40});
  GameObject* ball = GameObject::Create("Ball", &course->transform());
  ball->transform().SetPosition({3, 1, 5});
  ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
  GameObject* trigger = GameObject::Create("Goal", &course->transform());
  // Solidity is the only thing that rules this one out, as it has no Rigidbody.
  trigger->AddComponent<BoxCollider>()->SetIsTrigger(true);
  GameObject* crate = GameObject::Create("Crate", &course->transform());
  crate->AddComponent<BoxCollider>();
  // The crate's collider is solid like the floor's, so the Rigidbody alone must keep it out.
  crate->AddComponent<Rigidbody>();

  const std::vector<NavBox> boxes = NavGeometry(*course);
  ASSERT_EQ(boxes.size(), 2u);  // the floor and the ball; not the trigger nor the moving crate
  // Indexing relies on the boxes coming in the order the children were created. Half of the
  // floor's 10 x 1 x 40 is 5, 0.5 and 20.
  EXPECT_EQ(boxes[0].halfExtents, glm::vec3(5, 0.5f, 20));
  EXPECT_EQ(boxes[1].center, glm::vec3(3, 1, 5));
  // The sphere is represented by the cube around it, so each half extent equals its radius.
  EXPECT_EQ(boxes[1].halfExtents, glm::vec3(0.5f));
}

TEST(ColliderGeometryTest, AnAgentWalksACourseOfBoxColliders) {
  TestRuntime test(NOZZLE_ASSETS_DIR);
  GameObject* course = GameObject::Create("Course");
  GameObject* floor = GameObject::Create("Floor", &course->transform());
  // With its size of 6 x 1 x 30 this puts the top at height 0 and the floor from z -5 to 25,
  // leaving 5 beyond both the start and the goal.
  floor->transform().SetPosition({0, -0.5f, 10});
  floor->AddComponent<BoxCollider>()->SetSize({6, 1, 30});
  auto* surface = course->AddComponent<NavMeshSurface>();
  ASSERT_TRUE(surface->BuildNavMesh());
  GameObject* walker = GameObject::Create("Walker");
  walker->transform().SetPosition({0, 0, 0});
  auto* agent = walker->AddComponent<NavMeshAgent>();
  test.RunFrames(1);
  ASSERT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->SetDestination({0, 0, 20}));
  // Passing z 19 is enough, so the agent may stop a little short of its goal at 20.
  EXPECT_TRUE(test.RunUntil([&] { return walker->transform().position().z > 19.0f; }, 15.0f));
}

}  // namespace
