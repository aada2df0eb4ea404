#pragma once
// The player's runner as the enemies see it: where it is and how it is pushed. The enemies sit
// below the player library, so they reach the runner through this (on a contact, or through
// Context::Player.As<IRunner>()) instead of through PlayerUnit.
#include <glm/vec3.hpp>

class Transform;

namespace App::GameScene::Entities {

class IRunner {
 public:
  virtual ~IRunner() = default;
  virtual Transform& RunnerTransform() = 0;  // "transform" would hide the component's own
  // A push from an enemy or enemy bullet, applied as a force.
  virtual void AddImpact(const glm::vec3& direction) = 0;
};

}  // namespace App::GameScene::Entities
