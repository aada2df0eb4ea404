#pragma once
// A headless runtime with a small course (a box floor with a navigation mesh, top at y = 0), a
// scene context, and a host that runs a real update dispatcher each frame as a zone does.
// Enemies come from their real templates, nested in a group object like a stage layout's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "enemies/Enemy.h"
#include "enemies/EnemyTypes.h"
#include "game_common/Context.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/PrefabCompiler.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderTypes.h"
#include "platform/testing/TestRuntime.h"
#include "player/Bag.h"
#include "player/PlayerTypes.h"
#include "player/PlayerUnit.h"
#include "stage/UpdateDispatcher.h"

// Drives its dispatcher from its own Update, the way a zone drives its enemies.
class DispatcherHost final : public Behaviour {
 public:
  App::GameScene::Libs::UpdateDispatchers::UpdateDispatcher dispatcher;
  void Update() override { dispatcher.Update(); }
};

class EnemyScenario : public ::testing::Test {
 protected:
  using Enemy = App::GameScene::Entities::Enemy;
  using EnemyKind = Enemy::EnemyKind;
  using PlayerUnit = App::GameScene::Entities::PlayerUnit;

  // Rise (51 frames) and the half second after it.
  static constexpr int kAppearFrames = 71;
  static constexpr int64_t kStepMicros = 20000;  // a frame of exactly one physics step

  EnemyScenario() {
    RegisterPhysicsTypes();
    RegisterNavigationTypes();
    RegisterAnimationTypes();
    RegisterRenderTypes();
    RegisterPlayerTypes();
    RegisterEnemyTypes();
  }

  void SetUp() override {
    surface = MakeCourse({10.0f, 1.0f, 40.0f});
    ASSERT_TRUE(surface->BuildNavMesh());
    context = GameObject::Create("Context")->AddComponent<App::GameScene::Libs::Context>();
    zone = GameObject::Create("Zone")->AddComponent<DispatcherHost>();
  }

  // A floor box of `size` whose top is at `top`, centred on the z axis, with a navigation mesh.
  static NavMeshSurface* MakeCourse(const glm::vec3& size, float top = 0.0f) {
    GameObject* course = GameObject::Create("Course");
    GameObject* floor = GameObject::Create("Floor", &course->transform());
    floor->SetLayer(LayerMask::NameToLayer("Ground"));
    floor->transform().SetPosition({0.0f, top - 0.5f * size.y, 0.0f});
    floor->AddComponent<BoxCollider>()->SetSize(size);
    return course->AddComponent<NavMeshSurface>();
  }

  // The template "Prefabs/Humans/<name>" under a group object, with `overrides` of its Enemy
  // fields, started; the zone host updates it unless `driven` is false.
  Enemy* Spawn(const std::string& name, const glm::vec3& at, const nlohmann::json& overrides = nlohmann::json::object(),
               bool driven = true) {
    const nlohmann::json group = {
        {"name", "Group"},
        {"children",
         {{{"prefab", "Prefabs/Humans/" + name},
           {"name", "E" + std::to_string(++_spawned)},
           {"transform", {{"position", {at.x, at.y, at.z}}}},
           {"overrides", {{"Enemy", overrides}}}}}}};
    LoadErrors errors;
    const std::shared_ptr<Prefab> prefab = CompilePrefab(group, "test group", errors);
    EXPECT_NE(prefab, nullptr) << errors.Summary();
    if (!prefab) return nullptr;
    GameObject* root = Instantiate(*prefab);
    Enemy* enemy = root->GetComponentInChildren<Enemy>();
    if (driven) zone->dispatcher.Add(enemy);
    test.RunFrames(1);
    return enemy;
  }

  // Shown and given the time to rise and settle.
  Enemy* SpawnVisible(const std::string& name, const glm::vec3& at, const nlohmann::json& overrides = nlohmann::json::object()) {
    Enemy* enemy = Spawn(name, at, overrides);
    if (!enemy) return nullptr;
    enemy->Show(true);
    test.RunFrames(kAppearFrames);
    EXPECT_EQ(enemy->CurrentState(), Enemy::State::Visible);
    return enemy;
  }

  // The real runner, registered as the scene's player.
  PlayerUnit* SpawnPlayer(const glm::vec3& at) {
    PlayerUnit* unit = PlayerUnit::Create();
    EXPECT_NE(unit, nullptr);
    if (!unit) return nullptr;
    unit->transform().SetPosition(at);
    context->Player = unit;
    return unit;
  }

  // Frames of exactly one physics step each.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) test.runtime().RunFrameMicros(kStepMicros);
  }

  static int BagAmount(const PlayerUnit& player) {
    return player.GetComponentInChildren<App::GameScene::Entities::Bag>(true)->Amount();
  }
  // The runner's narrowest intake area, the one its bag starts with.
  static Transform& Intake(const PlayerUnit& player) { return *player.transform().Find("Intake/Area0"); }

  static NavMeshAgent& Agent(const Enemy& enemy) { return *enemy.GetComponent<NavMeshAgent>(); }
  static Rigidbody& Body(const Component& c) { return *c.GetComponent<Rigidbody>(); }
  static Collider& Shape(const Enemy& enemy) { return *enemy.GetComponent<Collider>(); }
  static Animator& Anim(const Enemy& enemy) { return *enemy.GetComponent<Animator>(); }
  static Transform& Axis(const Enemy& enemy) { return *enemy.transform().Find("Axis"); }

  static glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
  }

  // Collects into `events` every kind the enemy tells its zone, in order.
  void Record(Enemy& enemy) {
    enemy.Event().Add([this](Enemy*, Enemy::EventKind kind) { events.push_back(kind); });
  }

  TestRuntime test{NOZZLE_ASSETS_DIR};
  NavMeshSurface* surface = nullptr;
  App::GameScene::Libs::Context* context = nullptr;
  DispatcherHost* zone = nullptr;
  std::vector<Enemy::EventKind> events;

 private:
  int _spawned = 0;
};
