/*
 * Builds a repeatable crowd scene and times it frame by frame. BuildWorld lays the course, the
 * runner, the agents and the crates in that order: the agents are handed to the director made with
 * the runner, and the crates keep clear of the agents' starting points. While frames run, Director
 * moves the runner and sends the agents after it, and Catcher counts what enters the runner's
 * volume. TimeFrames steps the runtime and returns the durations, from which Percentile picks once
 * they are sorted.
 */
#include "W1Scene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace W1 {
namespace {

constexpr uint64_t kSeed = 12345;
constexpr int kPlacementTries = 200;
constexpr int kCrates = 30;
constexpr float kRunnerSpeed = 6.5f;
constexpr float kRunnerTurnZ = 190.0f;
constexpr float kAgentRadius = 0.3f;

const glm::vec3 kStaticBoxes[] = {{-4, 1, 25}, {4, 1, 50}, {-3, 1, 100}, {5, 1, 150}};

}  // namespace

// Counts the bodies entering the runner's trigger volume.
class Catcher final : public Behaviour {
 public:
  void OnTriggerEnter(Collider&) override { ++entered; }
  long entered = 0;
};

// Moves the runner every physics step and has each agent ask for a path to it every fifth step,
// staggered by the agent's index.
class Director final : public Behaviour {
 public:
  Rigidbody* runner = nullptr;
  std::vector<NavMeshAgent*> agents;

  void FixedUpdate() override {
    // 0.02 s is one physics step, so the runner moves 0.13 units a step and needs about 1462 steps
    // for one way of 190 units.
    const float step = kRunnerSpeed * 0.02f;
    _z += _direction * step;
    if (_z >= kRunnerTurnZ) _z = kRunnerTurnZ, _direction = -1.0f;
    if (_z <= 0.0f) _z = 0.0f, _direction = 1.0f;
    const glm::vec3 target(0.0f, 0.01f, _z);
    runner->MovePosition(target);
    // Picks a fifth of the agents per step: at step 0 agents 0, 5, 10 and so on, at step 1 agents
    // 4, 9, 14. This keeps the path requests from all falling in one step.
    for (size_t i = 0; i < agents.size(); ++i)
      if ((_step + i) % 5 == 0) agents[i]->SetDestination(target);
    ++_step;
  }

 private:
  float _z = 0.0f;
  float _direction = 1.0f;
  size_t _step = 0;
};

namespace {

GameObject* StaticBox(Transform* parent, const glm::vec3& center, const glm::vec3& size) {
  GameObject* go = GameObject::Create("Box", parent);
  go->transform().SetPosition(center);
  go->AddComponent<BoxCollider>()->SetSize(size);
  return go;
}

GameObject* Capsule(const char* name, const glm::vec3& at, float radius, float height) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetPosition(at);
  auto* capsule = go->AddComponent<CapsuleCollider>();
  capsule->SetRadius(radius);
  capsule->SetHeight(height);
  // Lifts the capsule by half its height, so the object's position is at its foot: the runner at y
  // 0.01 with height 1.8 reaches up to 1.81.
  capsule->SetCenter({0.0f, 0.5f * height, 0.0f});
  go->AddComponent<Rigidbody>()->SetIsKinematic(true);
  return go;
}

void BuildCourse(World& world) {
  GameObject* course = GameObject::Create("Course");
  world.surface = course->AddComponent<NavMeshSurface>();
  world.surface->SetAgentRadius(kAgentRadius);
  world.surface->SetAgentHeight(1.6f);
  // The floor's top lies at y 0 and it spans z -5 to 195, so the runner's way from 0 to 190 stays
  // on it.
  StaticBox(&course->transform(), {0.0f, -0.5f, 95.0f}, {30.0f, 1.0f, 200.0f});
  for (const glm::vec3& center : kStaticBoxes) StaticBox(&course->transform(), center, glm::vec3(2.0f));
  // Built while only the floor and the static boxes exist, so the runner, agents and crates cannot
  // leave holes in the mesh.
  world.surface->BuildNavMesh();
}

void BuildRunner(World& world) {
  GameObject* runner = Capsule("Runner", {0.0f, 0.01f, 0.0f}, 0.4f, 1.8f);
  GameObject* volume = GameObject::Create("Catch", &runner->transform());
  volume->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  auto* box = volume->AddComponent<BoxCollider>();
  box->SetSize({3.0f, 2.0f, 3.0f});
  box->SetIsTrigger(true);
  world.catcher = volume->AddComponent<Catcher>();
  world.director = runner->AddComponent<Director>();
  world.director->runner = runner->GetComponent<Rigidbody>();
  world.navigation.SetAvoidanceFocus(&runner->transform());  // as the game does with its runner
}

bool ClearOfBoxes(const glm::vec3& p, float margin) {
  return std::none_of(std::begin(kStaticBoxes), std::end(kStaticBoxes), [&](const glm::vec3& b) {
    // 1.0 is half the side of a static box. Both axes must be near for a refusal: with margin 0.3,
    // a point 1.2 off in x and in z is refused, and one 1.4 off in either passes.
    return std::abs(p.x - b.x) < 1.0f + margin && std::abs(p.z - b.z) < 1.0f + margin;
  });
}

bool ClearOf(const std::vector<glm::vec3>& others, const glm::vec3& p, float distance) {
  return std::none_of(others.begin(), others.end(), [&](const glm::vec3& o) {
    return std::hypot(o.x - p.x, o.z - p.z) < distance;
  });
}

std::vector<glm::vec3> AgentStarts(int count) {
  std::vector<glm::vec3> starts;
  for (int i = 0; i < count; ++i) {
    // An agent that finds no free spot in 200 tries is left out, so the result may hold fewer than
    // count points.
    for (int attempt = 0; attempt < kPlacementTries; ++attempt) {
      const glm::vec3 p(Random::Range(-13.0f, 13.0f), 0.0f, Random::Range(1.0f, 60.0f));
      if (!ClearOfBoxes(p, kAgentRadius) || !ClearOf(starts, p, 2.0f * kAgentRadius)) continue;
      starts.push_back(p);
      break;
    }
  }
  return starts;
}

void BuildAgents(World& world, const std::vector<glm::vec3>& starts) {
  for (size_t i = 0; i < starts.size(); ++i) {
    GameObject* go = Capsule("Agent", starts[i], kAgentRadius, 1.6f);
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->SetRadius(kAgentRadius);
    agent->SetHeight(1.6f);
    agent->SetSpeed(i % 10 == 0 ? 6.0f : 1.0f);
    world.director->agents.push_back(agent);
  }
}

void BuildCrates(const std::vector<glm::vec3>& agentStarts) {
  std::vector<glm::vec3> placed;
  for (int i = 0; i < kCrates; ++i) {
    for (int attempt = 0; attempt < kPlacementTries; ++attempt) {
      const glm::vec3 p(Random::Range(-12.0f, 12.0f), 1.0f, Random::Range(0.0f, 190.0f));
      const float yaw = Random::Range(0.0f, 90.0f);
      // The spacing of 1.5 exceeds the 1.41 diagonal of a crate's base, so no two crates overlap
      // at the start, whatever their yaw.
      if (!ClearOfBoxes(p, 0.8f) || !ClearOf(agentStarts, p, 1.0f) || !ClearOf(placed, p, 1.5f)) continue;
      GameObject* go = GameObject::Create("Crate");
      go->transform().SetPositionAndRotation(p, glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
      go->AddComponent<BoxCollider>()->SetSize(glm::vec3(1.0f));
      go->AddComponent<Rigidbody>()->SetMass(1.0f);
      placed.push_back(p);
      break;
    }
  }
}

}  // namespace

std::unique_ptr<World> BuildWorld(int agents, unsigned lanes, const std::string& assets) {
  // Seeded before the first placement draw. Agents draw before crates from the same generator, so
  // another agent count can also move the crates.
  Random::InitState(kSeed);
  auto world = std::make_unique<World>(lanes, assets);
  BuildCourse(*world);
  BuildRunner(*world);
  const std::vector<glm::vec3> starts = AgentStarts(agents);
  BuildAgents(*world, starts);
  BuildCrates(starts);
  return world;
}

std::vector<double> TimeFrames(World& world) {
  // These 200 untimed frames are 5 s of game time; the 2000 timed ones are 50 s. The times come
  // back in frame order and have to be sorted before Percentile.
  for (int i = 0; i < kWarmUpFrames; ++i) world.runtime.RunFrameMicros(kFrameMicros);
  std::vector<double> frames(kTimedFrames);
  for (double& ms : frames) {
    const auto begin = std::chrono::steady_clock::now();
    world.runtime.RunFrameMicros(kFrameMicros);
    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  }
  return frames;
}

long Caught(const World& world) { return world.catcher->entered; }

double Percentile(std::vector<double> sorted, double fraction) {
  // For 2000 values, 0.5 gives index 1000; 1.0 would give 2000, one past the end, and is cut to
  // 1999. The list must not be empty.
  const size_t index = std::min(sorted.size() - 1, static_cast<size_t>(fraction * static_cast<double>(sorted.size())));
  return sorted[index];
}

}  // namespace W1
