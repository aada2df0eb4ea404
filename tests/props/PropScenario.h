#pragma once
// A headless runtime with every game type, a floor whose top is at y = 0, a scene context and the
// real runner standing still at z = -20, whose intake point the props fly into. What the props
// report goes to a counting receiver of the test's own, not to the runner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_common/Context.h"
#include "game_common/IAspirator.h"
#include "game_flow/GameTypes.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/PrefabCompiler.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/TestRuntime.h"
#include "player/Bullet.h"
#include "player/PlayerUnit.h"
#include "props/Obstacle.h"
#include "stage/StageZone.h"

// Records each prop it is handed, as the prop stands at that moment.
class CountingAspirator final : public App::GameScene::Libs::IAspirator {
 public:
  using Obstacle = App::GameScene::Entities::Obstacle;

  struct Swallowed {
    Obstacle::ObstacleKind kind;
    App::GameScene::Libs::BulletPower ammoQt;
    const Transform* parent;
    glm::vec3 localPosition;
    glm::vec3 localScale;
    glm::quat rotation;  // in the world
    int64_t frame;
  };

  void Vacuum(App::GameScene::Entities::Enemy&) override { ADD_FAILURE() << "only props are swallowed here"; }
  void Vacuum(App::GameScene::Entities::EnemyBullet&) override { ADD_FAILURE() << "only props are swallowed here"; }
  void Vacuum(App::GameScene::Entities::FatCell&) override { ADD_FAILURE() << "only props are swallowed here"; }
  void Vacuum(Obstacle& obstacle) override {
    const Transform& t = obstacle.transform();
    swallowed.push_back({obstacle.Kind(), obstacle.AmmoQt(), t.parent(), t.localPosition(), t.localScale(),
                         t.rotation(), Time::frameCount()});
  }

  std::vector<Swallowed> swallowed;
};

// Hosts waiting routines, as a stage or zone does.
class RoutineHost final : public Behaviour {};

class PropScenario : public ::testing::Test {
 protected:
  using Obstacle = App::GameScene::Entities::Obstacle;
  using ObstacleKind = Obstacle::ObstacleKind;
  using BulletPower = App::GameScene::Libs::BulletPower;
  using PlayerUnit = App::GameScene::Entities::PlayerUnit;

  static constexpr glm::vec3 kPlayerPosition{0.0f, 0.0f, -20.0f};

  PropScenario() { RegisterGameTypes(); }

  void SetUp() override {
    GameObject* floor = GameObject::Create("Floor");
    floor->SetLayer(LayerMask::NameToLayer("Ground"));
    floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<BoxCollider>()->SetSize({40.0f, 1.0f, 60.0f});
    context = GameObject::Create("Context")->AddComponent<App::GameScene::Libs::Context>();
    player = PlayerUnit::Create();
    ASSERT_NE(player, nullptr);
    player->transform().SetPosition(kPlayerPosition);
    player->GetComponent<Rigidbody>()->SetIsKinematic(true);
    context->Player = player;
    test.RunFrames(1);
    ASSERT_NE(Intake(), nullptr);
  }

  void TearDown() override {
    if (!errorsExpected) {
      EXPECT_TRUE(test.errors().empty()) << test.errors().front();
    }
  }

  Transform* Intake() const { return player->Aspirator(); }

  // Compiles and instantiates a layout written in the test; null (and a failure) when it is broken.
  static GameObject* Build(const nlohmann::json& layout) {
    LoadErrors errors;
    const std::shared_ptr<Prefab> prefab = CompilePrefab(layout, "test layout", errors);
    EXPECT_NE(prefab, nullptr) << errors.Summary();
    return prefab ? Instantiate(*prefab) : nullptr;
  }

  // A course of one zone whose event is wired in data to `target` ("@Name:Type", OnGroupEvent)
  // and `listener`, the object carrying it; the zone is kept in `zone`.
  GameObject* BuildWiredCourse(const std::string& target, const nlohmann::json& listener) {
    const nlohmann::json wiredZone = {
        {"name", "Zone"},
        {"components", {{{"type", "StageZone"}, {"_stageBlockEvent", {{{"target", target}, {"method", "OnGroupEvent"}}}}}}}};
    GameObject* course = Build({{"name", "Course"}, {"children", {wiredZone, listener}}});
    zone = course ? course->GetComponentInChildren<App::GameScene::Libs::StageZones::StageZone>() : nullptr;
    return course;
  }
  void Raise(App::GameScene::Libs::StageZones::ZoneEventKind kind) { zone->Event().Invoke(zone, kind); }

  // The template "Prefabs/Props/<name>" at `at`, with `overrides` of its Obstacle fields, not yet
  // started.
  static Obstacle* Place(const std::string& name, const glm::vec3& at,
                         const nlohmann::json& overrides = nlohmann::json::object()) {
    GameObject* root = Build({{"name", "Props"},
                              {"children",
                               {{{"prefab", "Prefabs/Props/" + name},
                                 {"transform", {{"position", {at.x, at.y, at.z}}}},
                                 {"overrides", {{"Obstacle", overrides}}}}}}});
    return root ? root->GetComponentInChildren<Obstacle>() : nullptr;
  }

  // The template "Prefabs/Props/<name>" placed at `at` and started.
  GameObject* PlaceTemplate(const std::string& name, const glm::vec3& at = glm::vec3(0.0f)) {
    const nlohmann::json placed = {{"prefab", "Prefabs/Props/" + name}, {"transform", {{"position", {at.x, at.y, at.z}}}}};
    GameObject* root = Build({{"name", "Props"}, {"children", {placed}}});
    test.RunFrames(1);
    return root && root->childCount() > 0 ? root->child(0) : nullptr;
  }

  // A shot of that power from 4 units in front of z = 0, flying +Z at 1 unit's height.
  Ref<App::GameScene::Entities::Bullet> Shoot(BulletPower power, float x = 0.0f) {
    GameObject* shot = test.Instantiate("Prefabs/Props/Bullet");
    auto* bullet = shot ? shot->GetComponent<App::GameScene::Entities::Bullet>() : nullptr;
    if (bullet) bullet->Initialize({x, 1.0f, -4.0f}, {0.0f, 0.0f, 1.0f}, power);
    return bullet;
  }

  // Runs until the shot has reached what stands at z = 0 (or bounced back from it).
  void RunUntilHit(const Ref<App::GameScene::Entities::Bullet>& bullet) {
    test.RunUntil([&] { return !bullet || bullet->transform().position().z > -1.0f || bullet->GetComponent<Rigidbody>()->velocity().z < 0.0f; }, 1.0f);
  }

  // Placed and started.
  Obstacle* Spawn(const std::string& name, const glm::vec3& at,
                  const nlohmann::json& overrides = nlohmann::json::object()) {
    Obstacle* obstacle = Place(name, at, overrides);
    test.RunFrames(1);
    return obstacle;
  }

  // Counts every time the prop says it leaves play.
  static void CountLeaving(Obstacle& obstacle, int& count) {
    obstacle.OnDestroyEvent().Add([&count] { ++count; });
  }

  static std::vector<Obstacle*> LiveProps() { return FindObjectsOfType<Obstacle>(); }

  TestRuntime test{NOZZLE_ASSETS_DIR};
  App::GameScene::Libs::Context* context = nullptr;
  PlayerUnit* player = nullptr;
  CountingAspirator aspirator;
  App::GameScene::Libs::StageZones::StageZone* zone = nullptr;
  bool errorsExpected = false;
};
