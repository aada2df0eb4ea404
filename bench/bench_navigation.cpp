// Costs of the navigation layer on a course of the game's size: 30 units wide, 200 long.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/navigation/INavMeshGeometry.h"
#include "platform/navigation/NavGeometryBuilder.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"

namespace {

// Times building a navigation mesh from nothing, rebuilding it after one block changes, and
// running frames with agents walking on it. Each benchmark first makes a Runtime and a
// NavigationSystem, then calls MakeCourse, whose blocks carry Ground components that hand their
// boxes to the geometry builder. BuildNavMesh is then called on the surface at the course's root.
// The crowd case builds the mesh once, before its agents exist, and times only the frames.
constexpr int64_t kFrame = 25000;

// The box is centred on the object and given in local space, so the block's transform places it;
// size holds full edge lengths.
class Ground final : public Behaviour, public INavMeshGeometry {
 public:
  glm::vec3 size{1.0f};
  void AppendNavGeometry(NavGeometryBuilder& builder) const override {
    builder.AddLocalBox(transform(), glm::vec3(0.0f), size);
  }
};

void AddBlock(GameObject& root, const std::string& name, const glm::vec3& center, const glm::vec3& size) {
  GameObject* block = GameObject::Create(name, &root.transform());
  block->transform().SetPosition(center);
  block->AddComponent<Ground>()->size = size;
}

// Twenty boards end to end, low walls along both sides and a raised step every 20 units.
NavMeshSurface* MakeCourse() {
  GameObject* root = GameObject::Create("Course");
  auto* surface = root->AddComponent<NavMeshSurface>();
  for (int i = 0; i < 20; ++i) {
    // Centres run from -95 (i = 0) to 95 (i = 19) and each board is 10 long, so they meet edge to
    // edge from z = -100 to 100, tops at y = 0.
    const float z = -95.0f + 10.0f * static_cast<float>(i);
    AddBlock(*root, "Board" + std::to_string(i), glm::vec3(0.0f, -0.5f, z), glm::vec3(30.0f, 1.0f, 10.0f));
    AddBlock(*root, "WallL" + std::to_string(i), glm::vec3(-14.75f, 0.5f, z), glm::vec3(0.5f, 1.0f, 10.0f));
    AddBlock(*root, "WallR" + std::to_string(i), glm::vec3(14.75f, 0.5f, z), glm::vec3(0.5f, 1.0f, 10.0f));
    if (i % 2 == 0) AddBlock(*root, "Step" + std::to_string(i), glm::vec3(5.0f, 0.15f, z), glm::vec3(6.0f, 0.3f, 4.0f));
  }
  return surface;
}

void BuildCourseMesh(benchmark::State& state) {
  Runtime runtime;
  NavigationSystem navigation(runtime);
  NavMeshSurface* surface = MakeCourse();
  for (auto _ : state) {
    state.PauseTiming();
    surface->RemoveData();  // nothing to reuse
    state.ResumeTiming();
    if (!surface->BuildNavMesh()) return state.SkipWithError("the build failed");
  }
}
BENCHMARK(BuildCourseMesh)->Unit(benchmark::kMillisecond)->UseRealTime();

// A falling board: the mesh is rebuilt without one board; the other tiles are reused.
void RebuildWithoutOneBoard(benchmark::State& state) {
  Runtime runtime;
  NavigationSystem navigation(runtime);
  NavMeshSurface* surface = MakeCourse();
  GameObject& board = surface->transform().Find("Board10")->gameObject();
  // Built once untimed, so that the first timed build already has tiles to reuse.
  surface->BuildNavMesh();
  for (auto _ : state) {
    // The state flips each round: the first timed build lacks the board, the second has it back,
    // so the figure averages both directions.
    board.SetActive(!board.activeSelf());
    if (!surface->BuildNavMesh()) return state.SkipWithError("the build failed");
  }
}
BENCHMARK(RebuildWithoutOneBoard)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of a crowd chasing a weaving target, each agent re-aiming every fifth frame.
void CrowdFrame(benchmark::State& state) {
  Runtime runtime;
  NavigationSystem navigation(runtime);
  NavMeshSurface* surface = MakeCourse();
  surface->BuildNavMesh();
  const int count = static_cast<int>(state.range(0));
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < count; ++i) {
    GameObject* go = GameObject::Create("Agent");
    go->transform().SetPosition(glm::vec3(-12.0f + 1.2f * static_cast<float>(i % 20), 0.0f, -80.0f + 1.2f * static_cast<float>(i / 20)));
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->SetRadius(0.4f);
    agents.push_back(agent);
  }
  int frame = 0;
  const auto step = [&] {
    const float t = static_cast<float>(frame) / 40.0f;
    // The target swings 8 units to either side while z falls from 60 to -60 over 80 s, then jumps
    // back to 60.
    const glm::vec3 target(8.0f * std::sin(0.4f * t), 0.0f, 60.0f - 1.5f * std::fmod(t, 80.0f));
    // Starts at a different agent each frame: frame 7 re-aims agents 2, 7, 12 and so on, which
    // spreads the path requests evenly over five frames.
    for (int i = frame % 5; i < count; i += 5) agents[static_cast<size_t>(i)]->SetDestination(target);
    runtime.RunFrameMicros(kFrame);
    ++frame;
  };
  for (int i = 0; i < 200; ++i) step();  // under way before timing starts
  for (auto _ : state) step();
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(CrowdFrame)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
