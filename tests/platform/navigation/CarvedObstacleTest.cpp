#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "TestFloorBox.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/testing/TestRuntime.h"

namespace {

constexpr float kFrame = 1.0f / 40.0f;

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }

float Heading(const Transform& t) { return glm::degrees(std::atan2(t.forward().x, t.forward().z)); }

float AngleBetween(float a, float b) { return std::abs(std::remainder(a - b, 360.0f)); }

class CarvedObstacleTest : public ::testing::TestWithParam<float> {
 protected:
  static void SetUpTestSuite() { RegisterNavigationTestTypes(); }
  TestRuntime test{NOZZLE_TEST_DATA_DIR};
};

// The crate lies across the straight line from start to goal; the walker has to go round it.
TEST_P(CarvedObstacleTest, AgentWalksAroundCarvedCrateToItsDestination) {
  const float crateYaw = GetParam();
  GameObject* course = test.Instantiate("Prefabs/Course");
  ASSERT_NE(course, nullptr);
  ASSERT_TRUE(course->GetComponent<NavMeshSurface>()->BuildNavMesh());
  GameObject* crate = test.Instantiate("Prefabs/Crate");
  GameObject* walkerObject = test.Instantiate("Prefabs/Walker");
  ASSERT_NE(crate, nullptr);
  ASSERT_NE(walkerObject, nullptr);
  crate->transform().SetRotation(Yaw(crateYaw));
  auto* walker = walkerObject->GetComponent<NavMeshAgent>();
  walker->transform().SetPositionAndRotation(glm::vec3(0.0f, 0.0f, -15.0f), Yaw(180.0f));
  test.RunFrames(1);

  // The crate's footprint, grown by the surface's agent radius, is cut out; the ground beside it is not.
  const glm::quat turn = Yaw(crateYaw);
  const auto world = [&](float x, float z) { return turn * glm::vec3(x, 0.0f, z); };
  for (const glm::vec3& inside : {world(0, 0), world(4.5f, 0.5f), world(-4.5f, -0.5f), world(5.3f, 0.0f)})
    EXPECT_FALSE(test.navigation().SamplePosition(inside, 0.1f)) << inside.x << ", " << inside.z;
  for (const glm::vec3& beside : {world(0, 2.2f), world(0, -2.2f), world(6.2f, 0.0f)})
    EXPECT_TRUE(test.navigation().SamplePosition(beside, 0.1f)) << beside.x << ", " << beside.z;

  const glm::vec3 goal(0.0f, 0.0f, 15.0f);
  ASSERT_TRUE(walker->isOnNavMesh());
  ASSERT_TRUE(walker->SetDestination(goal));
  float heading = Heading(walker->transform());
  float topSpeed = 0.0f;
  float sharpestTurn = 0.0f;
  bool arrived = false;
  for (int frame = 0; frame < 40 * 20 && !arrived; ++frame) {
    test.RunFrames(1);
    const glm::vec3 p = walker->transform().position();
    const glm::vec3 local = glm::inverse(turn) * (p - crate->transform().position());
    ASSERT_FALSE(std::abs(local.x) < 5.0f && std::abs(local.z) < 1.0f) << "inside the crate at frame " << frame;
    topSpeed = std::max(topSpeed, glm::length(walker->velocity()));
    sharpestTurn = std::max(sharpestTurn, AngleBetween(Heading(walker->transform()), heading));
    heading = Heading(walker->transform());
    arrived = walker->hasPath() && walker->remainingDistance() <= walker->stoppingDistance();
  }
  ASSERT_TRUE(arrived);
  EXPECT_LT(glm::distance(walker->transform().position(), goal), 0.5f);
  EXPECT_LE(topSpeed, walker->speed() + 1e-3f);
  EXPECT_GT(topSpeed, 0.9f * walker->speed());
  EXPECT_LE(sharpestTurn, walker->angularSpeed() * kFrame + 0.01f);
  // It turned to face its way: from -Z round to about +Z.
  EXPECT_LT(AngleBetween(Heading(walker->transform()), 0.0f), 45.0f);

  // Taking the crate away gives the ground back without building the mesh again, and a point
  // asked for just before is found anew.
  EXPECT_FALSE(test.navigation().SamplePosition(glm::vec3(0.0f), 0.1f));
  crate->SetActive(false);
  test.RunFrames(1);
  EXPECT_TRUE(test.navigation().SamplePosition(glm::vec3(0.0f), 0.1f));
  EXPECT_TRUE(test.errors().empty());
}

INSTANTIATE_TEST_SUITE_P(CrateTurns, CarvedObstacleTest, ::testing::Values(0.0f, 30.0f));

}  // namespace
