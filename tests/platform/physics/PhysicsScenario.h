#pragma once
// A headless runtime with physics and the game's layer settings, plus builders for the bodies and
// colliders the scenarios use. Step() runs frames of exactly one physics step.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/testing/TestRuntime.h"

// Writes every contact callback its object receives as "<Callback> <other object>" into a list the
// test owns, so the list outlives the object.
class ContactLog final : public Behaviour {
 public:
  std::vector<std::string>* lines = nullptr;
  std::vector<Collision>* collisions = nullptr;

  void OnTriggerEnter(Collider& other) override { Add("TriggerEnter", other.name()); }
  void OnTriggerStay(Collider& other) override { Add("TriggerStay", other.name()); }
  void OnTriggerExit(Collider& other) override { Add("TriggerExit", other.name()); }
  void OnCollisionEnter(Collision& c) override { Record("CollisionEnter", c); }
  void OnCollisionStay(Collision& c) override { Record("CollisionStay", c); }
  void OnCollisionExit(Collision& c) override { Record("CollisionExit", c); }

 private:
  void Add(const char* what, const std::string& other) {
    if (lines) lines->push_back(std::string(what) + " " + other);
  }
  void Record(const char* what, const Collision& c) {
    Add(what, c.collider().name());
    if (collisions) collisions->push_back(c);
  }
};

// Runs a callback in every FixedUpdate, before the physics step.
class StepHook final : public Behaviour {
 public:
  std::function<void()> onFixedUpdate;
  void FixedUpdate() override {
    if (onFixedUpdate) onFixedUpdate();
  }
};

class PhysicsScenario : public ::testing::Test {
 protected:
  static constexpr int64_t kStepMicros = 20000;

  TestRuntime test{NOZZLE_ASSETS_DIR};

  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) test.runtime().RunFrameMicros(kStepMicros);
  }

  static int Layer(const char* name) {
    const int layer = LayerMask::NameToLayer(name);
    EXPECT_GE(layer, 0) << name;
    return layer;
  }

  // A static box whose top face is at `top`.
  static GameObject* Floor(const std::string& name, const glm::vec3& top, const glm::vec3& size) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(top - glm::vec3(0.0f, size.y * 0.5f, 0.0f));
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
  }

  static Rigidbody* Body(GameObject& go, float mass = 1.0f) {
    auto* body = go.AddComponent<Rigidbody>();
    body->SetMass(mass);
    return body;
  }

  static GameObject* BoxBody(const std::string& name, const glm::vec3& position, const glm::vec3& size = glm::vec3(1)) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    go->AddComponent<BoxCollider>()->SetSize(size);
    Body(*go);
    return go;
  }

  static ContactLog* Log(GameObject& go, std::vector<std::string>& lines) {
    auto* log = go.AddComponent<ContactLog>();
    log->lines = &lines;
    return log;
  }

  static int Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
};
