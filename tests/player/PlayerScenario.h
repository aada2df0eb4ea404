/*
 * Fixture base that gives each test its own runtime and moves time forward by hand. The runtime is
 * a member, so it exists before the constructor body registers the types, and registration in turn
 * precedes any template a test loads. A test usually builds the floor, spawns the unit, acts on it
 * and calls Step before reading results. On the way out, TearDown rejects unexpected logged errors
 * and the destructor restores the static speed modifiers.
 */
#pragma once
// A headless runtime with the player's types, a floor whose top is at y = 0, and a player unit
// standing on it. Step() runs frames of exactly one physics step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/TestRuntime.h"
#include "player/AspirationArea.h"
#include "player/Bag.h"
#include "player/PlayerTypes.h"
#include "player/PlayerUnit.h"
#include "stage/StageTypes.h"

class PlayerScenario : public ::testing::Test {
 protected:
  using PlayerUnit = App::GameScene::Entities::PlayerUnit;
  using Bag = App::GameScene::Entities::Bag;
  using AspirationArea = App::GameScene::Entities::AspirationArea;
  using BulletPower = App::GameScene::Libs::BulletPower;
  using Direction = App::GameScene::Libs::Direction;

  // In microseconds: 0.02 s per step, so 50 steps make one second.
  static constexpr int64_t kStepMicros = 20000;

  PlayerScenario() {
    RegisterPhysicsTypes();
    RegisterAnimationTypes();
    RegisterStageTypes();
    RegisterPlayerTypes();
  }
  // The modifiers are static and outlive the fixture, so a value set by one test would otherwise
  // change the speeds in the next.
  ~PlayerScenario() override {
    PlayerUnit::VelocityModifier = PlayerUnit::DefaultVelocityModifier;
    PlayerUnit::VacuumingVelocityModifier = PlayerUnit::DefaultVacuumingVelocityModifier;
  }

  void TearDown() override {
    if (!errorsExpected) {
      // The message is evaluated only when the check fails, so front() is not called on an empty
      // list.
      EXPECT_TRUE(test.errors().empty()) << test.errors().front();
    }
  }

  TestRuntime test{NOZZLE_ASSETS_DIR};
  bool errorsExpected = false;

  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) test.runtime().RunFrameMicros(kStepMicros);
  }

  static GameObject* Floor() {
    GameObject* floor = GameObject::Create("Floor");
    floor->SetLayer(LayerMask::NameToLayer("Ground"));
    // The box is one unit high, so its centre at -0.5 puts the top at 0.
    floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<BoxCollider>()->SetSize({100.0f, 1.0f, 100.0f});
    return floor;
  }

  // A static trigger volume with the tag, centred at `at`.
  static GameObject* Volume(const std::string& tag, const glm::vec3& at) {
    GameObject* volume = GameObject::Create(tag);
    volume->SetTag(tag);
    volume->transform().SetPosition(at);
    auto* box = volume->AddComponent<BoxCollider>();
    // Centred at height 1.5, the volume stands on the floor and reaches up to 3; centred at z = 6,
    // it spans 5 to 7.
    box->SetSize({4.0f, 3.0f, 2.0f});
    box->SetIsTrigger(true);
    return volume;
  }

  // The unit from its template, started (one step) where `at` says.
  PlayerUnit* Spawn(const glm::vec3& at = glm::vec3(0.0f)) {
    PlayerUnit* unit = PlayerUnit::Create();
    if (!unit) return nullptr;
    // The position is set before the step, so the unit's start already happens at that place.
    unit->transform().SetPosition(at);
    Step();
    return unit;
  }

  // These helpers dereference what they look up, so the unit must have the component; a unit built
  // without its template does not qualify.
  static Rigidbody& Body(PlayerUnit& unit) { return *unit.GetComponent<Rigidbody>(); }
  static Animator& Anim(PlayerUnit& unit) { return *unit.GetComponent<Animator>(); }
  // The argument extends the search to inactive objects.
  static Bag& BagOf(PlayerUnit& unit) { return *unit.GetComponentInChildren<Bag>(true); }
  static AspirationArea& Area(PlayerUnit& unit, int index) {
    return *unit.transform().Find("Intake/Area" + std::to_string(index))->GetComponent<AspirationArea>();
  }
  static BoxCollider& AreaCollider(PlayerUnit& unit, int index) { return *Area(unit, index).GetComponent<BoxCollider>(); }
};
