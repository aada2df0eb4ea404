// Cost of one physics step on a course: 200 dynamic bodies (boxes, balls, capsules) and 50 trigger
// volumes, as a stage in play might hold them.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/assets/AssetSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace {

constexpr int64_t kStep = 20000;  // one frame of exactly one physics step
constexpr int kBodies = 200;
constexpr int kTriggers = 50;
constexpr int kTiles = 25;  // 4 x 4 tiles along +z
constexpr int kSettleSteps = 150;

// Counts the trigger contacts it hears, as game triggers would look at them.
class Counter final : public Behaviour {
 public:
  void OnTriggerEnter(Collider&) override { ++contacts; }
  void OnTriggerStay(Collider&) override { ++contacts; }
  long contacts = 0;
};

// Steers its body like a runner, so nothing falls asleep.
class Runner final : public Behaviour {
 public:
  Rigidbody* body = nullptr;
  int phase = 0;
  void FixedUpdate() override {
    ++phase;
    const float side = (phase / 50) % 2 == 0 ? 1.0f : -1.0f;
    body->AddForce({side * 4.0f, 0, 2.0f}, ForceMode::Acceleration);
  }
};

// A runtime with only the systems the physics needs, so the figures are the physics' own.
struct Stage {
  Runtime runtime;
  AssetSystem assets{runtime, NOZZLE_ASSETS_DIR};
  PhysicsWorld physics{runtime, NOZZLE_ASSETS_DIR};
};

struct Course {
  std::unique_ptr<Stage> stage;
  std::vector<Rigidbody*> bodies;
};

GameObject* Static(const char* name, const glm::vec3& position, const glm::vec3& size, bool trigger) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetPosition(position);
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return go;
}

Course Build(bool runners) {
  Course course;
  course.stage = std::make_unique<Stage>();
  for (int i = 0; i < kTiles; ++i) Static("Tile", {0, -0.5f, 4.0f * i}, {4, 1, 4}, false);
  for (int i = 0; i < kTriggers; ++i) {
    Static("Trigger", {(i % 2) ? 1.0f : -1.0f, 1.0f, 2.0f * i}, {1.5f, 2, 1}, true)->AddComponent<Counter>();
  }
  for (int i = 0; i < kBodies; ++i) {
    GameObject* go = GameObject::Create("Body");
    go->transform().SetPosition({-1.5f + 0.75f * (i % 5), 0.5f + 1.2f * ((i / 5) % 4), 2.5f * (i / 20)});
    if (i % 3 == 0) go->AddComponent<BoxCollider>()->SetSize({0.6f, 0.6f, 0.6f});
    if (i % 3 == 1) go->AddComponent<SphereCollider>()->SetRadius(0.3f);
    if (i % 3 == 2) go->AddComponent<CapsuleCollider>()->SetRadius(0.25f);
    auto* body = go->AddComponent<Rigidbody>();
    if (runners) go->AddComponent<Runner>()->body = body;
    course.bodies.push_back(body);
  }
  return course;
}

// The pile dropping onto the course and settling; rebuilt every kSettleSteps steps (untimed).
void StepSettlingPile(benchmark::State& state) {
  Course course = Build(false);
  int steps = 0;
  for (auto _ : state) {
    if (steps++ == kSettleSteps) {
      state.PauseTiming();
      course.stage.reset();  // one runtime at a time: each restores the one before it when it goes
      course = Build(false);
      steps = 1;
      state.ResumeTiming();
    }
    course.stage->runtime.RunFrameMicros(kStep);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StepSettlingPile)->Unit(benchmark::kMicrosecond);

// Every body pushed each step, so all 200 stay awake, collide and cross the triggers.
void StepRunningBodies(benchmark::State& state) {
  Course course = Build(true);
  for (int i = 0; i < kSettleSteps; ++i) course.stage->runtime.RunFrameMicros(kStep);
  for (auto _ : state) course.stage->runtime.RunFrameMicros(kStep);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StepRunningBodies)->Unit(benchmark::kMicrosecond);

// The enemies' ground probe: a ray one unit straight down.
void RaycastDown(benchmark::State& state) {
  Course course = Build(false);
  for (int i = 0; i < kSettleSteps; ++i) course.stage->runtime.RunFrameMicros(kStep);
  float z = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Physics::Raycast({0.3f, 0.5f, z}, {0, -1, 0}, 1.0f));
    z = z < 90.0f ? z + 0.37f : 0.0f;
  }
}
BENCHMARK(RaycastDown)->Unit(benchmark::kMicrosecond);

}  // namespace
