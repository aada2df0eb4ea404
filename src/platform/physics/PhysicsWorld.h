#pragma once
// The physics server of one runtime: owns the Bullet world and everything in it. Each physics step
// (after every FixedUpdate) it picks up what code changed, steps the simulation by exactly the
// fixed step, writes the bodies' poses to their Transforms and delivers contacts (Collider.h says
// which, in what order). Runs repeat exactly: the same inputs give bit-identical trajectories.
#include <memory>
#include <string>

#include "platform/core/RuntimeSystem.h"

class PhysicsScene;
class Runtime;

class PhysicsWorld final : public RuntimeSystem {
 public:
  // Reads the layer matrix ("ignore" pairs of layer names) from <assets>/Settings/physics.json.
  // Make it after the AssetSystem, which reads the layer names from the same file.
  PhysicsWorld(Runtime& runtime, const std::string& assetsDirectory);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the current runtime, or null when it has none.
  static PhysicsWorld* Current();

  void FixedStep(float dt) override;

  // The simulation itself, for the physics layer's own components and queries.
  PhysicsScene& scene() { return *_scene; }

 private:
  Runtime& _runtime;
  std::unique_ptr<PhysicsScene> _scene;
  PhysicsWorld* _previous = nullptr;
};
