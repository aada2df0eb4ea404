#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "CourseBuilder.h"
#include "platform/testing/TestRuntime.h"

namespace {

class CrowdTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterNavigationTestTypes(); }
  TestRuntime test{NOZZLE_TEST_DATA_DIR};
};

float MeanDistance(const std::vector<NavMeshAgent*>& agents, const glm::vec3& target) {
  float sum = 0.0f;
  for (const NavMeshAgent* a : agents) sum += glm::distance(a->transform().position(), target);
  return sum / static_cast<float>(agents.size());
}

float ClosestPair(const std::vector<NavMeshAgent*>& agents) {
  float closest = 1e9f;
  for (size_t i = 0; i < agents.size(); ++i)
    for (size_t j = i + 1; j < agents.size(); ++j)
      closest = std::min(closest, glm::distance(agents[i]->transform().position(), agents[j]->transform().position()));
  return closest;
}

// A hundred chasers start in a block at one end; the target weaves toward them from the other.
// Each refreshes its destination every fifth frame, staggered, as the game's chasers do.
TEST_F(CrowdTest, HundredAgentsCloseInOnAMovingTargetWithoutPilingUp) {
  constexpr float kRadius = 0.4f;
  NavMeshSurface* surface = MakeCourse(30.0f, 100.0f, 10);
  ASSERT_TRUE(surface->BuildNavMesh());
  std::vector<NavMeshAgent*> agents;
  for (int row = 0; row < 10; ++row)
    for (int col = 0; col < 10; ++col)
      agents.push_back(MakeAgent("Chaser", glm::vec3(-6.75f + 1.5f * col, 0.0f, -45.0f + 1.5f * row), kRadius));
  const auto target = [](float t) { return glm::vec3(8.0f * std::sin(0.4f * t), 0.0f, 35.0f - 1.5f * t); };
  const float startDistance = MeanDistance(agents, target(0.0f));
  float closest = ClosestPair(agents);
  for (int frame = 0; frame < 40 * 25; ++frame) {
    const glm::vec3 goal = target(static_cast<float>(frame) / 40.0f);
    for (size_t i = 0; i < agents.size(); ++i)
      if ((frame + static_cast<int>(i)) % 5 == 0) agents[i]->SetDestination(goal);
    test.RunFrames(1);
    closest = std::min(closest, ClosestPair(agents));
  }
  const float endDistance = MeanDistance(agents, target(25.0f));
  for (const NavMeshAgent* a : agents) EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_EQ(test.navigation().AgentCount(*surface), agents.size());
  EXPECT_LT(endDistance, 0.15f * startDistance) << "from " << startDistance << " to " << endDistance;
  EXPECT_GT(closest, 1.0f * kRadius) << "two agents came within " << closest;
}

// Disabling leaves the crowd but keeps the place; the agent walks on to the same destination when
// enabled again, from wherever its object was moved to in the meantime.
TEST_F(CrowdTest, DisabledAgentKeepsItsPlaceAndResumesWhenEnabled) {
  NavMeshSurface* surface = MakeCourse(20.0f, 40.0f, 4);
  ASSERT_TRUE(surface->BuildNavMesh());
  NavMeshAgent* agent = MakeAgent("Walker", glm::vec3(0.0f, 0.0f, -15.0f));
  NavMeshAgent* other = MakeAgent("Other", glm::vec3(0.0f, 0.0f, -4.0f));
  const glm::vec3 goal(0.0f, 0.0f, 15.0f);
  test.RunFrames(1);
  ASSERT_TRUE(agent->SetDestination(goal));
  test.RunSeconds(1.0f);
  ASSERT_GT(agent->transform().position().z, -14.0f);

  agent->SetEnabled(false);
  const glm::vec3 held = agent->transform().position();
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
  EXPECT_FALSE(agent->SetDestination(glm::vec3(0.0f)));
  ASSERT_TRUE(other->SetDestination(held));  // another agent walking into it is not blocked by it
  test.RunSeconds(4.0f);
  EXPECT_EQ(agent->transform().position(), held);
  EXPECT_LT(glm::distance(other->transform().position(), held), 1.0f);
  EXPECT_EQ(test.navigation().AgentCount(*surface), 1u);

  // Knocked aside while disabled, it carries on from there.
  const glm::vec3 pushed = held + glm::vec3(3.0f, 0.0f, 0.0f);
  agent->transform().SetPosition(pushed);
  agent->SetEnabled(true);
  EXPECT_TRUE(agent->isOnNavMesh());
  test.RunFrames(1);
  EXPECT_LT(glm::distance(agent->transform().position(), pushed), agent->speed() / 40.0f + 1e-3f);
  EXPECT_EQ(agent->destination(), goal);
  EXPECT_TRUE(test.RunUntil([&] { return glm::distance(agent->transform().position(), goal) < 0.3f; }, 15.0f));
  EXPECT_TRUE(test.errors().empty());
}

// Past the first 512 agents the crowd moves into a bigger one: those already walking go on from
// where they are (a frame's walk at 3 m/s is 0.075 m), every agent stays on the mesh, and with a
// focus at the far end (coarser steering away from it) the block walks the course in formation,
// nearly all to their own spots, without any two running into each other.
TEST_F(CrowdTest, CrowdGrowsPastFiveHundredAndTwelveWhileWalking) {
  constexpr float kRadius = 0.3f;
  const glm::vec3 walk(0.0f, 0.0f, 70.0f);
  NavMeshSurface* surface = MakeCourse(30.0f, 100.0f, 10);
  ASSERT_TRUE(surface->BuildNavMesh());
  GameObject* focus = GameObject::Create("Focus");
  focus->transform().SetPosition(glm::vec3(0.0f, 0.0f, 45.0f));
  test.navigation().SetAvoidanceFocus(&focus->transform());
  std::vector<NavMeshAgent*> agents;
  std::vector<glm::vec3> goals;
  const auto add = [&](int count) {
    for (int i = 0; i < count; ++i) {
      const int n = static_cast<int>(agents.size());
      const glm::vec3 start(-13.5f + 1.0f * (n % 28), 0.0f, -48.0f + 1.0f * (n / 28));
      agents.push_back(MakeAgent("Walker", start, kRadius));
      agents.back()->SetSpeed(3.0f);
      goals.push_back(start + walk);
      agents.back()->SetDestination(goals.back());
    }
  };
  const auto arrived = [&] {
    size_t count = 0;
    for (size_t i = 0; i < agents.size(); ++i) count += glm::distance(agents[i]->transform().position(), goals[i]) < 0.5f;
    return count;
  };
  add(500);
  test.RunSeconds(1.0f);
  std::vector<glm::vec3> before;
  for (const NavMeshAgent* a : agents) before.push_back(a->transform().position());
  add(100);
  test.RunFrames(1);
  for (size_t i = 0; i < before.size(); ++i)
    ASSERT_LT(glm::distance(agents[i]->transform().position(), before[i]), 0.25f) << "agent " << i << " jumped";
  EXPECT_EQ(test.navigation().AgentCount(*surface), agents.size());
  float closest = ClosestPair(agents);
  for (int second = 0; second < 40 && arrived() < agents.size(); ++second) {
    test.RunSeconds(1.0f);
    closest = std::min(closest, ClosestPair(agents));
  }
  EXPECT_GE(arrived(), agents.size() * 95 / 100) << "a few at the edges of the block may be kept off their spot";
  for (const NavMeshAgent* a : agents) EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_GT(closest, 1.0f * kRadius) << "two agents came within " << closest;
  EXPECT_TRUE(test.errors().empty());
}

}  // namespace
