#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "CourseBuilder.h"
#include "platform/core/Runtime.h"
#include "platform/navigation/NavWorkers.h"
#include "platform/navigation/NavigationSystem.h"

namespace {

// Every item of every job is visited exactly once, on a lane that exists, and a job has finished
// when Run returns. Jobs of different sizes follow each other with no pause, as the crowd's phases
// do, so a helper still leaving one job meets the start of the next; now and then the helpers are
// sent to sleep between jobs (as after a frame's crowd steps) or woken ahead of one.
TEST(NavWorkersTest, RunsEveryItemOnceAndFinishesBeforeReturning) {
  struct Case {
    unsigned lanes;
    int count, chunk;
  };
  const Case cases[] = {{1, 100, 7}, {2, 1, 16}, {4, 0, 16}, {4, 15, 16}, {4, 17, 16}, {4, 1000, 16}, {3, 5000, 1}, {4, 70000, 1}};
  for (const Case& c : cases) {
    NavWorkers workers(c.lanes);
    EXPECT_EQ(workers.lanes(), c.lanes);
    for (int round = 0; round < 50; ++round) {
      if (round % 5 == 0) workers.Rest();
      if (round % 10 == 0) std::this_thread::sleep_for(std::chrono::microseconds(300));  // all asleep
      if (round % 7 == 0) workers.WakeUp();
      const int count = round % 2 ? c.count : c.count / 3;
      std::vector<std::atomic<int>> visits(static_cast<size_t>(count));
      std::atomic<bool> badLane{false};
      workers.Run(count, c.chunk, [&](unsigned lane, int begin, int end) {
        if (lane >= c.lanes) badLane = true;
        for (int i = begin; i < end; ++i) visits[static_cast<size_t>(i)].fetch_add(1);
      });
      int wrong = 0;
      for (const std::atomic<int>& v : visits) wrong += v.load() != 1;
      ASSERT_EQ(wrong, 0) << c.lanes << " lanes, " << count << " items in chunks of " << c.chunk << ", round " << round;
      ASSERT_FALSE(badLane);
    }
  }
}

struct Walked {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> velocities;
};

// Two hundred agents in a tight block chase a target that sweeps across them, on `lanes` threads.
Walked WalkCrowd(unsigned lanes) {
  Runtime runtime;
  NavigationSystem navigation(runtime, lanes);
  NavMeshSurface* surface = MakeCourse(24.0f, 60.0f, 3);
  EXPECT_TRUE(surface->BuildNavMesh());
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 200; ++i)
    agents.push_back(MakeAgent("Agent", glm::vec3(-7.0f + 0.7f * static_cast<float>(i % 20), 0.0f, -20.0f + 0.7f * static_cast<float>(i / 20)), 0.3f));
  for (size_t i = 0; i < agents.size(); ++i) agents[i]->SetSpeed(i % 10 == 0 ? 6.0f : 2.0f);
  for (int frame = 0; frame < 160; ++frame) {
    const float t = static_cast<float>(frame) / 40.0f;
    const glm::vec3 goal(9.0f * std::sin(1.5f * t), 0.0f, 20.0f - 8.0f * t);
    for (size_t i = 0; i < agents.size(); ++i)
      if ((frame + static_cast<int>(i)) % 5 == 0) agents[i]->SetDestination(goal);
    runtime.RunFrameMicros(25000);
  }
  Walked walked;
  for (const NavMeshAgent* agent : agents) {
    walked.positions.push_back(agent->transform().position());
    walked.velocities.push_back(agent->velocity());
  }
  EXPECT_EQ(navigation.AgentCount(*surface), agents.size());
  return walked;
}

// Each agent's part of a step writes only that agent, so how the chunks fall on the threads
// cannot change where anyone goes: one thread and four give the very same crowd.
TEST(CrowdWorkersTest, OneThreadAndFourWalkTheCrowdToTheSamePlaces) {
  RegisterNavigationTestTypes();
  const Walked alone = WalkCrowd(1);
  for (unsigned lanes : {2u, 4u}) {
    const Walked shared = WalkCrowd(lanes);
    int differ = 0;
    for (size_t i = 0; i < alone.positions.size(); ++i)
      differ += alone.positions[i] != shared.positions[i] || alone.velocities[i] != shared.velocities[i];
    EXPECT_EQ(differ, 0) << "agents placed differently on " << lanes << " threads";
  }
  float moved = 0.0f;
  for (size_t i = 0; i < alone.positions.size(); ++i) moved = std::max(moved, std::abs(alone.positions[i].z + 20.0f));
  EXPECT_GT(moved, 5.0f) << "the crowd hardly walked, so the comparison shows little";
}

}  // namespace
