// Costs of the runtime's own machinery, without any game code.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Objects.h"
#include "platform/testing/TestRuntime.h"

namespace {

// Times the per-frame cost of component updates and of resuming routines, and the cost of
// instantiating a prefab. The first two fill a runtime with many objects of one kind and run
// frames. The third writes its own prefab file, points Resources at that directory and copies the
// loaded prefab again and again, clearing each copy away off the clock.
constexpr int64_t kFrame = TestRuntime::kFrameMicros;

class Spinner final : public Behaviour {
 public:
  float _speed = 1.0f;
  Ref<GameObject> _buddy;
  void Update() override { angle += _speed; }
  // These names are the keys WritePrefab puts in the file, so the two must change together; angle
  // is left out and starts at 0.
  static void Describe(TypeBuilder<Spinner>& t) { t.Field("_speed", &Spinner::_speed).Field("_buddy", &Spinner::_buddy); }
  float angle = 0;
};

class Waiter final : public Behaviour {
 public:
  Routine Loop() {
    for (;;) co_await NextFrame();
  }
};

void FrameWithUpdates(benchmark::State& state) {
  Runtime runtime;
  for (int i = 0; i < state.range(0); ++i) GameObject::Create("S")->AddComponent<Spinner>();
  // An untimed first frame keeps one-off start-up work for the new components out of the figure.
  runtime.RunFrameMicros(kFrame);
  for (auto _ : state) runtime.RunFrameMicros(kFrame);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

void FrameResumingRoutines(benchmark::State& state) {
  Runtime runtime;
  for (int i = 0; i < state.range(0); ++i) {
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    w->StartRoutine(w->Loop());
  }
  for (auto _ : state) runtime.RunFrameMicros(kFrame);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameResumingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The root counts as one object, so 500 gives 499 children, N1 to N499. Each child's _buddy names
// N1, giving every copy references to resolve.
std::string WritePrefab(int objects) {
  const auto dir = std::filesystem::temp_directory_path() / "nozzle-bench-assets";
  std::filesystem::create_directories(dir / "Prefabs");
  nlohmann::json children = nlohmann::json::array();
  for (int i = 1; i < objects; ++i) {
    children.push_back({{"name", "N" + std::to_string(i)},
                        {"transform", {{"position", {i % 10, 0, i / 10}}}},
                        {"components", {{{"type", "Spinner"}, {"_speed", 0.5}, {"_buddy", "@N1"}}}}});
  }
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // caller loads it.
  std::ofstream(dir / "Prefabs/Big.json") << nlohmann::json{{"name", "Big"}, {"children", children}}.dump();
  return dir.string();
}

void InstantiatePrefab(benchmark::State& state) {
  TypeRegistry::Instance().Add<Spinner>("Spinner");
  const std::string root = WritePrefab(static_cast<int>(state.range(0)));
  Runtime runtime;
  Resources::SetRoot(root);
  const auto prefab = Resources::Load<Prefab>("Prefabs/Big");
  if (!prefab) return state.SkipWithError("prefab failed to load");
  for (auto _ : state) {
    GameObject* copy = Instantiate(*prefab);
    state.PauseTiming();
    // Destroying the copy and running a frame between rounds keeps copies from piling up and
    // slowing later rounds.
    Destroy(copy);
    runtime.RunFrameMicros(kFrame);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(InstantiatePrefab)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
