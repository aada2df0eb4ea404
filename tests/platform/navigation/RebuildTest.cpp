/*
 * Builds a course's navigation mesh, changes the scene or the surface's settings, builds again and
 * checks what can still be walked on. The three parameterized suites share one pattern: a
 * parameter carries a name and a callback that makes the change, and one test body serves all
 * cases of its suite. The component types are registered once before each suite, and every test
 * gets its own runtime. Queries go to that runtime's navigation system, so they see the mesh that
 * the surface last built.
 */
#include <gtest/gtest.h>

#include <functional>

#include "CourseBuilder.h"
#include "platform/core/Objects.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/testing/TestRuntime.h"

namespace {

struct Removal {
  const char* name;
  // Called with the live board after the agents stand on the mesh; it must keep the board out of
  // the next build.
  std::function<void(GameObject& board)> remove;
};

class RebuildTest : public ::testing::TestWithParam<Removal> {
 protected:
  static void SetUpTestSuite() { RegisterNavigationTestTypes(); }
  TestRuntime test{NOZZLE_TEST_DATA_DIR};
};

// Three boards in a row along z; the middle one, z from -5 to 5, goes away.
TEST_P(RebuildTest, RemovedBoardIsNoLongerWalkableAndItsAgentIsLeftWhereItStood) {
  // A length of 30 in 3 boards makes each 10 long, so the near board ends at z -5 and the far one
  // begins at z 5. Both stay in place throughout.
  NavMeshSurface* surface = MakeCourse(20.0f, 30.0f, 3);
  ASSERT_TRUE(surface->BuildNavMesh());
  NavMeshAgent* stander = MakeAgent("Stander", glm::vec3(1.0f, 0.0f, 0.5f));
  NavMeshAgent* walker = MakeAgent("Walker", glm::vec3(0.0f, 0.0f, -12.0f));
  test.RunFrames(2);
  ASSERT_TRUE(stander->isOnNavMesh());
  ASSERT_TRUE(walker->isOnNavMesh());
  ASSERT_TRUE(test.navigation().SamplePosition(glm::vec3(0.0f), 0.1f));

  GetParam().remove(surface->transform().Find("Board1")->gameObject());
  // The frame lets a removal that is carried out during a frame finish before the position is
  // noted and the mesh rebuilt.
  test.RunFrames(1);
  const glm::vec3 stood = stander->transform().position();
  ASSERT_TRUE(surface->BuildNavMesh());

  EXPECT_FALSE(stander->isOnNavMesh());
  // An agent off the mesh turns a destination down with a plain false; the error list must still
  // be empty at the end.
  EXPECT_FALSE(stander->SetDestination(glm::vec3(0.0f, 0.0f, -12.0f)));
  EXPECT_TRUE(walker->isOnNavMesh());
  // The outer two points lie at z -4 and 4, one unit from the boards that remain. That is more
  // than the search distance of 0.3, so a hit could only come from the removed board.
  for (const glm::vec3& gone : {glm::vec3(0.0f), glm::vec3(-8.0f, 0.0f, -4.0f), glm::vec3(8.0f, 0.0f, 4.0f)})
    EXPECT_FALSE(test.navigation().SamplePosition(gone, 0.3f)) << gone.x << ", " << gone.z;
  EXPECT_TRUE(test.navigation().SamplePosition(glm::vec3(0.0f, 0.0f, 10.0f), 0.1f));

  // The far board is out of reach: the walker gets as close as the near board allows and stops.
  ASSERT_TRUE(walker->SetDestination(glm::vec3(0.0f, 0.0f, 12.0f)));
  // The furthest z the walker reaches, counted from where it was put. It must end above -6 and
  // stay below the edge at -5 in every frame.
  float nearest = -12.0f;
  for (int frame = 0; frame < 40 * 6; ++frame) {
    test.RunFrames(1);
    nearest = std::max(nearest, walker->transform().position().z);
    ASSERT_LT(walker->transform().position().z, -5.0f) << "walked onto the missing board at frame " << frame;
  }
  EXPECT_GT(nearest, -6.0f);
  EXPECT_LT(glm::length(walker->velocity()), 0.1f);
  // Compared exactly: neither the rebuild nor the frames since may move an agent that has lost its
  // mesh.
  EXPECT_EQ(stander->transform().position(), stood);

  // Put back on solid ground, it walks again.
  EXPECT_TRUE(stander->Warp(glm::vec3(3.0f, 0.0f, 10.0f)));
  // No frame runs after the warp, so it has to put the agent on the mesh at once.
  EXPECT_TRUE(stander->isOnNavMesh());
  EXPECT_TRUE(stander->SetDestination(glm::vec3(3.0f, 0.0f, 14.0f)));
  EXPECT_TRUE(test.errors().empty());
}

// In the first two cases the object still exists, so the build has to leave it out by its state.
// In the second even the object stays active and only its ground component is off.
INSTANTIATE_TEST_SUITE_P(
    WaysToRemove, RebuildTest,
    ::testing::Values(Removal{"Deactivated", [](GameObject& board) { board.SetActive(false); }},
                      Removal{"GroundSwitchedOff", [](GameObject& board) { board.GetComponent<TestFloorBox>()->SetEnabled(false); }},
                      Removal{"Destroyed", [](GameObject& board) { Destroy(&board); }}),
    [](const auto& info) { return std::string(info.param.name); });

// What counts as ground: only still geometry. A raised block, its top at height 2, is walkable
// unless it moves (it carries an agent or an obstacle) or is switched off.
struct Block {
  const char* name;
  std::function<void(GameObject& block)> prepare;
  // Whether the top of the block, not the course under it, is expected in the mesh.
  bool walkable;
};

class GroundTest : public ::testing::TestWithParam<Block> {
 protected:
  static void SetUpTestSuite() { RegisterNavigationTestTypes(); }
  TestRuntime test{NOZZLE_TEST_DATA_DIR};
};

TEST_P(GroundTest, OnlyStillEnabledGeometryIsGround) {
  NavMeshSurface* surface = MakeCourse(20.0f, 20.0f, 1);
  GameObject* block = GameObject::Create("Block", &surface->transform());
  // Centred at height 1 and 2 high, the block reaches from the course at 0 up to 2.
  block->transform().SetPosition(glm::vec3(0.0f, 1.0f, 0.0f));
  block->AddComponent<TestFloorBox>()->_size = glm::vec3(4.0f, 2.0f, 4.0f);
  GetParam().prepare(*block);
  ASSERT_TRUE(surface->BuildNavMesh());
  // The course lies 2 below the sampled point, far outside the search distance of 0.2, so only the
  // block's top can answer.
  EXPECT_EQ(static_cast<bool>(test.navigation().SamplePosition(glm::vec3(0.0f, 2.0f, 0.0f), 0.2f)), GetParam().walkable);
  // The block ends at z 2, so this spot is walkable in every case: leaving out a block must not
  // cost the course.
  EXPECT_TRUE(test.navigation().SamplePosition(glm::vec3(0.0f, 0.0f, 8.0f), 0.2f));
}

// The agent and the obstacle are switched off, which shows that carrying such a component is
// enough to rule the block out.
INSTANTIATE_TEST_SUITE_P(
    Blocks, GroundTest,
    ::testing::Values(Block{"Plain", [](GameObject&) {}, true},
                      Block{"CarriesAnAgent", [](GameObject& b) { b.AddComponent<NavMeshAgent>()->SetEnabled(false); }, false},
                      Block{"CarriesAnObstacle", [](GameObject& b) { b.AddComponent<NavMeshObstacle>()->SetEnabled(false); }, false},
                      Block{"Inactive", [](GameObject& b) { b.SetActive(false); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Unusable agent settings are reported with the surface's name, and the mesh stays as it was.
struct BadSettings {
  const char* name;
  std::function<void(NavMeshSurface&)> spoil;
  const char* field;
};

class SurfaceSettingsTest : public ::testing::TestWithParam<BadSettings> {
 protected:
  static void SetUpTestSuite() { RegisterNavigationTestTypes(); }
  TestRuntime test{NOZZLE_TEST_DATA_DIR};
};

TEST_P(SurfaceSettingsTest, UnusableSettingsKeepTheMeshAndSayWhy) {
  NavMeshSurface* surface = MakeCourse(10.0f, 10.0f, 1);
  ASSERT_TRUE(surface->BuildNavMesh());
  GetParam().spoil(*surface);
  EXPECT_FALSE(surface->BuildNavMesh());
  // Exactly one error also means that the first build, with good settings, reported none.
  ASSERT_EQ(test.errors().size(), 1u);
  EXPECT_NE(test.errors()[0].find("'Course'"), std::string::npos) << test.errors()[0];
  EXPECT_NE(test.errors()[0].find(GetParam().field), std::string::npos) << test.errors()[0];
  EXPECT_TRUE(surface->hasNavMesh());
  EXPECT_TRUE(test.navigation().SamplePosition(glm::vec3(0.0f), 0.1f));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SurfaceSettingsTest,
    ::testing::Values(BadSettings{"NegativeRadius", [](NavMeshSurface& s) { s.SetAgentRadius(-1.0f); }, "_agentRadius"},
                      BadSettings{"ClimbAboveHeight", [](NavMeshSurface& s) { s.SetAgentClimb(3.0f); }, "_agentClimb"},
                      BadSettings{"SteepSlope", [](NavMeshSurface& s) { s.SetAgentMaxSlope(95.0f); }, "_agentMaxSlope"},
                      BadSettings{"ZeroHeight", [](NavMeshSurface& s) { s.SetAgentHeight(0.0f); }, "_agentHeight"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
